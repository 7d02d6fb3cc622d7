// The editor's colouring: the editors' grammar (imported at build time) run line by line.
import { HighlightStyle, StreamLanguage, syntaxHighlighting } from '@codemirror/language';
import { Tag, tags } from '@lezer/highlight';
import grammar from 'tacit:grammar';
import { initialStack, scopeNames, tokenizeLine } from './grammar_tokens.js';

// The first rule whose prefix starts a scope gives its tag; the grammar's scope names are
// the usual TextMate ones, so each maps to the tag the usual themes colour alike.
const tagRules = [
  ['invalid', tags.invalid],
  ['keyword.other.func', tags.definitionKeyword],
  ['keyword.other.endfunc', tags.definitionKeyword],
  ['keyword.other.declaration', tags.definitionKeyword],
  ['keyword.other.io', tags.keyword],
  ['keyword.operator', tags.operator],
  ['keyword.control', tags.controlKeyword],
  ['entity.name.function.call', tags.function(tags.variableName)],
  ['entity.name.function', tags.function(tags.definition(tags.variableName))],
  ['entity.name.label', tags.labelName],
  ['variable.parameter', tags.special(tags.variableName)],
  ['variable.other.vector', tags.propertyName],
  ['variable.other.scalar', tags.variableName],
  ['constant.numeric', tags.integer],
  ['punctuation', tags.separator],
];

function tagOf(scope) {
  return tagRules.find(([prefix]) => scope.startsWith(prefix))?.[1];
}

// A token is named by its innermost scope, in a form the stream parser takes whole (it splits
// names at dots and spaces).
const tokenName = (scope) => scope.replaceAll('.', '-');
const tokenTable = Object.fromEntries(
  scopeNames(grammar)
    .filter((scope) => tagOf(scope) instanceof Tag)
    .map((scope) => [tokenName(scope), tagOf(scope)]),
);

const tacitParser = {
  name: 'tacit',
  startState: () => ({ stack: initialStack(grammar), tokens: [], next: 0 }),
  copyState: (state) => ({ stack: state.stack, tokens: state.tokens, next: state.next }),
  // An empty line ends a block, so it must pass through the grammar too.
  blankLine(state) {
    state.stack = tokenizeLine(grammar, '', state.stack).stack;
  },
  token(stream, state) {
    if (stream.sol()) {
      const line = tokenizeLine(grammar, stream.string, state.stack);
      state.stack = line.stack;
      state.tokens = line.tokens;
      state.next = 0;
    }
    while (state.next < state.tokens.length && state.tokens[state.next].to <= stream.pos) state.next += 1;
    const token = state.tokens[state.next];
    if (!token) {
      stream.skipToEnd();
      return null;
    }
    if (token.from > stream.pos) {
      stream.pos = token.from;
      return null;
    }
    stream.pos = token.to;
    const name = tokenName(token.scopes[token.scopes.length - 1]);
    return name in tokenTable ? name : null;
  },
  tokenTable,
};

export const tacitLanguage = StreamLanguage.define(tacitParser);

const highlightStyle = HighlightStyle.define([
  { tag: tags.definitionKeyword, color: '#7a3e9d', fontWeight: 'bold' },
  { tag: tags.keyword, color: '#7a3e9d' },
  { tag: tags.operator, color: '#a0522d', fontWeight: 'bold' },
  { tag: tags.controlKeyword, color: '#1f6fb2', fontWeight: 'bold' },
  { tag: tags.function(tags.definition(tags.variableName)), color: '#0b7a75', fontWeight: 'bold' },
  { tag: tags.function(tags.variableName), color: '#0b7a75' },
  { tag: tags.labelName, color: '#b06000' },
  { tag: tags.special(tags.variableName), color: '#9c2f6e' },
  { tag: tags.propertyName, color: '#2e7d32' },
  { tag: tags.variableName, color: '#1d1f21' },
  { tag: tags.integer, color: '#005cc5' },
  { tag: tags.separator, color: '#6b6f73' },
  { tag: tags.invalid, color: '#b3261e', textDecoration: 'underline wavy' },
]);

export const tacitHighlighting = syntaxHighlighting(highlightStyle);

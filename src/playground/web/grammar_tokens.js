// Colours a program line by line with the editors' own TextMate grammar (its JSON form), so the
// page and the editors cannot disagree. Only what that grammar uses is supported: match rules,
// begin/end rules, captures with names or patterns, and includes of the repository. Its
// expressions mean the same in JavaScript once lines are read without their line end and `.`
// takes a carriage return, as it does in the editors' engine.

const compiled = new WeakMap();

function expression(source) {
  return new RegExp(source, 'dgs');
}

// A rule's patterns with every include replaced by what it names, in order.
function expand(grammar, patterns) {
  const rules = [];
  for (const pattern of patterns ?? []) {
    if (pattern.include) {
      const name = pattern.include.replace(/^#/, '');
      const target = name === '$self' ? grammar : grammar.repository[name];
      if (!target) throw new Error(`the grammar includes ${pattern.include}, which it lacks`);
      rules.push(...(target.patterns && !target.match && !target.begin ? expand(grammar, target.patterns) : [target]));
    } else if (pattern.patterns && !pattern.match && !pattern.begin) {
      rules.push(...expand(grammar, pattern.patterns));
    } else {
      rules.push(pattern);
    }
  }
  return rules;
}

function compile(grammar, rule) {
  let found = compiled.get(rule);
  if (!found) {
    found = {
      rule,
      patterns: expand(grammar, rule.patterns),
      match: rule.match ? expression(rule.match) : null,
      begin: rule.begin ? expression(rule.begin) : null,
      end: rule.end ? expression(rule.end) : null,
    };
    compiled.set(rule, found);
  }
  return found;
}

// The earliest match of `regex` in `text` at or after `from`.
function search(regex, text, from) {
  regex.lastIndex = from;
  return regex.exec(text);
}

class LineTokens {
  constructor() {
    this.tokens = [];
  }

  add(from, to, scopes) {
    if (to > from) this.tokens.push({ from, to, scopes });
  }
}

// Tokenizes text[from, text.length) under `stack` (the open rules, each {frame, scopes}) into `out`;
// returns the stack at the end of the text.
function tokenizeText(grammar, text, from, stack, out) {
  let position = from;
  for (;;) {
    const top = stack[stack.length - 1];
    let best = null;
    if (top.frame.end) {
      const found = search(top.frame.end, text, position);
      if (found) best = { found, kind: 'end' };
    }
    for (const rule of top.frame.patterns) {
      const frame = compile(grammar, rule);
      const regex = frame.match ?? frame.begin;
      const found = search(regex, text, position);
      if (found && (!best || found.index < best.found.index)) best = { found, kind: frame.match ? 'match' : 'begin', frame };
    }
    if (!best) break;
    const { found, kind, frame } = best;
    out.add(position, found.index, top.scopes);
    const matchEnd = found.index + found[0].length;
    if (kind === 'end') {
      applyCaptures(grammar, text, found, top.frame.rule.endCaptures, top.scopes, out);
      stack = stack.slice(0, -1);
    } else {
      const scopes = frame.rule.name ? [...top.scopes, frame.rule.name] : top.scopes;
      const captures = kind === 'match' ? frame.rule.captures : (frame.rule.beginCaptures ?? frame.rule.captures);
      applyCaptures(grammar, text, found, captures, scopes, out);
      if (kind === 'begin') stack = [...stack, { frame, scopes }];
    }
    // An empty match that leaves the stack as it was would be found again at once.
    if (matchEnd === position && kind === 'match') {
      if (position >= text.length) break;
      out.add(position, position + 1, top.scopes);
      position += 1;
    } else {
      position = matchEnd;
    }
  }
  out.add(position, text.length, stack[stack.length - 1].scopes);
  return stack;
}

function applyCaptures(grammar, text, found, captures, scopes, out) {
  const whole = found.indices[0];
  if (!captures) {
    out.add(whole[0], whole[1], scopes);
    return;
  }
  let position = whole[0];
  const groups = Object.keys(captures)
    .map(Number)
    .filter((group) => group > 0 && found.indices[group])
    .sort((a, b) => found.indices[a][0] - found.indices[b][0]);
  for (const group of groups) {
    const [start, end] = found.indices[group];
    if (start < position) continue;
    out.add(position, start, scopes);
    const capture = captures[group];
    const inner = capture.name ? [...scopes, capture.name] : scopes;
    if (capture.patterns) {
      // As the editors do: the captured text alone, seen through the rest of its line behind it.
      tokenizeText(grammar, text.slice(0, end), start, [{ frame: compile(grammar, capture), scopes: inner }], out);
    } else {
      out.add(start, end, inner);
    }
    position = end;
  }
  out.add(position, whole[1], scopes);
}

// The state before a file's first line.
export function initialStack(grammar) {
  return [{ frame: compile(grammar, grammar), scopes: [grammar.scopeName] }];
}

// The tokens of one line, [{from, to, scopes}] covering it, and the stack for the next line.
export function tokenizeLine(grammar, line, stack) {
  const out = new LineTokens();
  const next = tokenizeText(grammar, line, 0, stack, out);
  return { tokens: out.tokens, stack: next };
}

// Every scope name the grammar can give, for the table that maps them to colours.
export function scopeNames(grammar) {
  const names = new Set([grammar.scopeName]);
  const visit = (node) => {
    if (Array.isArray(node)) node.forEach(visit);
    else if (node && typeof node === 'object') {
      if (typeof node.name === 'string') names.add(node.name);
      Object.values(node).forEach(visit);
    }
  };
  visit(grammar);
  return [...names];
}

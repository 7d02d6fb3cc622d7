" Vim syntax file for tacit programs (.tac): function blocks of one statement a line.
if exists('b:current_syntax')
  finish
endif

let s:cpo_save = &cpo
set cpo&vim

" The reader's whitespace is six characters; Vim's \s and \S know only space and tab.
let s:ws = '[[:space:]]'
let s:word = '[^[:space:]]\+'
" An operand ends at whitespace or a comma; an immediate or $k must fill one whole.
let s:alone_before = '\%([^[:space:],]\)\@<!'
let s:alone_after = '\%([^[:space:],]\)\@!'
" Digits above 9223372036854775807, leading zeros and all: no immediate can hold them.
let s:above_int64 = '0*\%([1-9]\d\{19,}\|9[3-9]\d\{17}\|92[3-9]\d\{16}\|922[4-9]\d\{15}'
      \ . '\|9223[4-9]\d\{14}\|92233[8-9]\d\{13}\|922337[3-9]\d\{12}\|9223372[1-9]\d\{11}'
      \ . '\|92233720[4-9]\d\{10}\|922337203[7-9]\d\{9}\|92233720369\d\{8}'
      \ . '\|92233720368[6-9]\d\{7}\|922337203685[5-9]\d\{6}\|9223372036854[8-9]\d\{5}'
      \ . '\|92233720368547[8-9]\d\{4}\|922337203685477[6-9]\d\{3}\|92233720368547759\d\{2}'
      \ . '\|92233720368547758[1-9]\d\|922337203685477580[8-9]\)'

" Outside a block every word but func is stray.
execute 'syn match tacitStray /' . s:word . '/'

" A block: func, its name (on that line or a later one), the rest of the name's line, which
" the reader ignores, then the body up to a line that is exactly endfunc or empty.
execute 'syn region tacitHeader matchgroup=tacitFunc start=/\%(^\|' . s:ws . '\)\@<=func\%('
      \ . s:ws . '\|$\)\@=/ matchgroup=tacitFunctionName end=/' . s:word . '/'
      \ . ' nextgroup=tacitHeaderRest,tacitEndfunc,tacitBody skipnl'
" Vim tries no group at the end of a line: a name that ends its line passes straight to the
" body on the next, a name with more after it passes through the rest of its line. A region
" cannot end where it starts, so an empty body is an endfunc line of its own.
syn match tacitHeaderRest /\%>1c.*\n/ contained contains=tacitIgnored nextgroup=tacitEndfunc,tacitBody
syn match tacitEndfunc /^endfunc$/ contained
syn region tacitBody start=/^\%(endfunc$\)\@!/ matchgroup=tacitEndfunc end=/^\%(endfunc\)\=$/ contained
      \ contains=@tacitStatement
execute 'syn match tacitIgnored /' . s:word . '/ contained'

" Any first word that is no mnemonic; the mnemonics below, defined later, win over it.
execute 'syn match tacitUnknownMnemonic /^' . s:ws . '*\zs' . s:word . '/ contained'
syn match tacitBlankLine /^[[:space:]]\+$/ contained
syn cluster tacitStatement contains=tacitUnknownMnemonic,tacitBlankLine

" The operands of each role.
execute 'syn match tacitScalar /[^[:space:],]\+/ contained'
execute 'syn match tacitParameter /' . s:alone_before . '\$\%(0\|[1-9]\d*\)' . s:alone_after . '/ contained'
execute 'syn match tacitNumber /' . s:alone_before . '\d\+' . s:alone_after . '/ contained'
execute 'syn match tacitOutOfRange /' . s:alone_before . s:above_int64 . s:alone_after . '/ contained'
syn match tacitVector /[^[:space:],]\+/ contained
syn match tacitLabel /[^[:space:]]\+/ contained
syn match tacitJumpTarget /[^[:space:],]\+/ contained
syn match tacitFunctionCall /[^[:space:],]\+/ contained
syn match tacitComma /,/ contained
syn match tacitExtraOperand /,.*/ contained
let s:role = {
      \ 'Scalar': 'tacitScalar,tacitParameter',
      \ 'Value': 'tacitScalar,tacitParameter,tacitNumber,tacitOutOfRange',
      \ 'Count': 'tacitNumber,tacitOutOfRange',
      \ 'Vector': 'tacitVector',
      \ 'Label': 'tacitLabel',
      \ 'Target': 'tacitJumpTarget',
      \ 'Function': 'tacitFunctionCall',
      \ }

" The operands of a form as a chain of groups, each naming the next; gives the first.
" A word form takes one word and ignores the rest of the line; the comma forms split at
" commas, the last operand taking every further comma, which is marked.
function! s:operand_chain(roles, word_form) abort
  let name = 'tacitOperands' . join(a:roles, '') . (a:word_form ? 'Word' : '')
  let groups = map(range(len(a:roles)), 'name . v:val')
  for i in range(len(a:roles))
    let contains = ' contained contains=' . s:role[a:roles[i]]
    if a:word_form
      execute 'syn match ' . groups[i] . ' /' . s:word . '/' . contains . ' nextgroup=tacitIgnored skipwhite'
    elseif i + 1 < len(a:roles)
      execute 'syn match ' . groups[i] . ' /[^,]*/' . contains . ' nextgroup=' . groups[i] . 'Comma'
      execute 'syn match ' . groups[i] . 'Comma /,/ contained contains=tacitComma nextgroup=' . groups[i + 1]
    else
      execute 'syn match ' . groups[i] . ' /[^,]*/' . contains . ' nextgroup=tacitExtraOperand'
    endif
  endfor
  return groups[0]
endfunction

" One statement kind: its mnemonics, the group that colours them, the roles of its operands.
function! s:statement(mnemonics, group, roles, word_form) abort
  let first = s:operand_chain(a:roles, a:word_form)
  let skip = a:word_form ? ' skipwhite' : ''
  let pattern = '^' . s:ws . '*\zs\V\%(' . join(a:mnemonics, '\|') . '\)\ze\m\%(' . s:ws . '\|$\)'
  execute 'syn match ' . a:group . ' /' . escape(pattern, '/') . '/ contained nextgroup=' . first . skip
  execute 'syn cluster tacitStatement add=' . a:group
endfunction

call s:statement(['.'], 'tacitDeclaration', ['Scalar'], 1)
call s:statement(['.<', '.>'], 'tacitIO', ['Scalar'], 1)
call s:statement([':'], 'tacitLabelKeyword', ['Label'], 1)
call s:statement([':='], 'tacitJump', ['Target'], 1)
call s:statement(['param'], 'tacitCall', ['Value'], 1)
call s:statement(['ret'], 'tacitReturn', ['Value'], 1)
call s:statement(['.[]'], 'tacitDeclaration', ['Vector', 'Count'], 0)
call s:statement(['='], 'tacitAssignment', ['Scalar', 'Value'], 0)
call s:statement(['!'], 'tacitLogical', ['Scalar', 'Value'], 0)
call s:statement(['.[]<', '.[]>'], 'tacitIO', ['Vector', 'Value'], 0)
call s:statement(['?:='], 'tacitJump', ['Target', 'Value'], 0)
call s:statement(['call'], 'tacitCall', ['Function', 'Scalar'], 0)
call s:statement(['=[]'], 'tacitAssignment', ['Scalar', 'Vector', 'Value'], 0)
call s:statement(['[]='], 'tacitAssignment', ['Vector', 'Value', 'Value'], 0)
call s:statement(['+', '-', '*', '/', '%'], 'tacitArithmetic', ['Scalar', 'Value', 'Value'], 0)
call s:statement(['<', '<=', '!=', '==', '>=', '>'], 'tacitComparison', ['Scalar', 'Value', 'Value'], 0)
call s:statement(['||', '&&'], 'tacitLogical', ['Scalar', 'Value', 'Value'], 0)

" A block can be long; colouring must start from its func line.
syn sync fromstart

hi def link tacitFunc Keyword
hi def link tacitEndfunc Keyword
hi def link tacitFunctionName Function
hi def link tacitFunctionCall Function
hi def link tacitDeclaration Type
hi def link tacitIO Statement
hi def link tacitAssignment Operator
hi def link tacitArithmetic Operator
hi def link tacitComparison Operator
hi def link tacitLogical Operator
hi def link tacitLabelKeyword Label
hi def link tacitJump Conditional
hi def link tacitCall Statement
hi def link tacitReturn Statement
hi def link tacitLabel Label
hi def link tacitJumpTarget Label
hi def link tacitScalar Identifier
hi def link tacitVector Structure
hi def link tacitParameter Special
hi def link tacitNumber Number
hi def link tacitComma Delimiter
hi def link tacitOutOfRange Error
hi def link tacitStray Error
hi def link tacitIgnored Error
hi def link tacitUnknownMnemonic Error
hi def link tacitBlankLine Error
hi def link tacitExtraOperand Error

let b:current_syntax = 'tacit'

let &cpo = s:cpo_save
unlet s:cpo_save

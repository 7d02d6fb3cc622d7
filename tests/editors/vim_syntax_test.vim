" The Vim syntax file must give each sample the groups its .expected file names.
" Run: vim -es -N -u NONE -i NONE --cmd 'set rtp^=EDITORS-VIM' --cmd 'let g:samples = "DIR"'
"        -S vim_syntax_test.vim
" Prints one line per mismatch and the count of checks; the exit status is the number of
" mismatches, capped at 1.
filetype on
syntax on

" The group each class of the expectations stands for.
let s:groups = {
      \ 'stray': 'tacitStray', 'func': 'tacitFunc', 'endfunc': 'tacitEndfunc',
      \ 'function-name': 'tacitFunctionName', 'ignored': 'tacitIgnored',
      \ 'declaration': 'tacitDeclaration', 'io': 'tacitIO', 'assignment': 'tacitAssignment',
      \ 'arithmetic': 'tacitArithmetic', 'comparison': 'tacitComparison',
      \ 'logical': 'tacitLogical', 'label-keyword': 'tacitLabelKeyword', 'jump': 'tacitJump',
      \ 'call': 'tacitCall', 'return': 'tacitReturn', 'scalar': 'tacitScalar',
      \ 'vector': 'tacitVector', 'parameter': 'tacitParameter', 'number': 'tacitNumber',
      \ 'out-of-range': 'tacitOutOfRange', 'label': 'tacitLabel',
      \ 'jump-target': 'tacitJumpTarget', 'function-call': 'tacitFunctionCall',
      \ 'unknown-mnemonic': 'tacitUnknownMnemonic', 'blank-line': 'tacitBlankLine',
      \ 'extra-operand': 'tacitExtraOperand', 'comma': 'tacitComma',
      \ }
" A plain character is coloured by no group: it is in none of the groups above.
let s:coloured = values(s:groups)

let s:failures = []
let s:checks = 0

function! s:check_sample(sample) abort
  execute 'edit ' . fnameescape(a:sample)
  if &filetype !=# 'tacit'
    call add(s:failures, a:sample . ': file type is "' . &filetype . '", not tacit')
    return
  endif
  let search_from = {}
  for row in readfile(fnamemodify(a:sample, ':r') . '.expected')
    if row ==# '' || row[0] ==# '#'
      continue
    endif
    let [line, text, class] = split(row, "\t", 1)
    let text = substitute(text, '\\t', "\t", 'g')
    let start = stridx(getline(line), text, get(search_from, line, 0))
    if start < 0
      call add(s:failures, a:sample . ': ' . string(text) . ' is not on line ' . line)
      continue
    endif
    let search_from[line] = start + len(text)
    let s:checks += 1
    for col in range(start + 1, start + len(text))
      let group = synIDattr(synID(line, col, 1), 'name')
      if class ==# 'plain' ? index(s:coloured, group) >= 0 : group !=# s:groups[class]
        call add(s:failures, printf('%s:%d:%d %s should be %s, is "%s"', fnamemodify(a:sample, ':t'),
              \ line, col, string(text), class, group))
        break
      endif
    endfor
  endfor
endfunction

for s:sample in sort(glob(g:samples . '/*.tac', 0, 1))
  call s:check_sample(s:sample)
endfor

for s:failure in s:failures
  verbose echo s:failure
endfor
verbose echo printf('%d checks, %d failed', s:checks, len(s:failures))
execute (empty(s:failures) ? 'qall!' : 'cquit!')

func f
endfunc

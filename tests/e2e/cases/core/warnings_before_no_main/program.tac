func f
bogus 1, 2
endfunc

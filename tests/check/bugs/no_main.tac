func Main
. x
endfunc

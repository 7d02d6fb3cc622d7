func mian
. x
.> x
endfunc

func main
. x
.> x
=[] nope, nov, bad
endfunc

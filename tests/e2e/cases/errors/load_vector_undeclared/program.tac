func main
. x
. v
=[] x, v, 0
endfunc

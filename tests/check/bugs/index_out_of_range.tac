func main
. x
.[] v, 10
[]= v, 10, 1
=[] x, v, 9
.[]> v, 12
endfunc

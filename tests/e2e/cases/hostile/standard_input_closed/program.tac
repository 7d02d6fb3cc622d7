func main
. x
= x, 5
.< x
.> x
.[] v, 2
[]= v, 1, 6
.[]< v, 1
.[]> v, 1
endfunc

func main
. x
= x, 1
.> x
.[] v, 1000000000000000
= x, 2
.> x
endfunc

func main
. x
= x, 1
.> x
.[] a, 20000000
.[] a, 20000000
= x, 2
.> x
.[] b, 7000000
= x, 3
.> x
endfunc

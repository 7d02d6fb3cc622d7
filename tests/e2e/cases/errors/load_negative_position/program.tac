func main
.[] v, 1000
. x
. i
- i, 0, 1
.> i
=[] x, v, i
endfunc

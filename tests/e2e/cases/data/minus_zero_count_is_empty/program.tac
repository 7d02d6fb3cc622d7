func main
.[] z, -0
. x
.> x
=[] x, z, 0
endfunc

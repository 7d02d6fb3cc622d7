func main
. x
.> x
.[] v, -3
endfunc

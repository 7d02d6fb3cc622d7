func main
.[] v, 1
. x
= x, v
endfunc

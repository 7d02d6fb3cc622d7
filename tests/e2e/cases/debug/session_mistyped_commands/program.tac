func main
. x
.[] v, 2
+ x, x, 1
endfunc

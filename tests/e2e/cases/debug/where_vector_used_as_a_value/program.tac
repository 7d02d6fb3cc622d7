func main
.[] v, 3
. x
+ x, v, 1
endfunc

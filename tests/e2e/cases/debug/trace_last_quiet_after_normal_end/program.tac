func main
. x
+ x, x, 2
.> x
endfunc

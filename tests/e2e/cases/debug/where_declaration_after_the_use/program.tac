func main
. x
+ x, y, 1
. y
endfunc

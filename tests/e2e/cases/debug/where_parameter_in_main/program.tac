func main
. x
+ x, $0, 1
endfunc

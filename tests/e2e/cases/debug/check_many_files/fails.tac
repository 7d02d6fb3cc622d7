func main
+ x, 1, 2
endfunc

func main
. x
= x, -1
endfunc

func main
. v
= v, 1
[]= v, 0, v
endfunc

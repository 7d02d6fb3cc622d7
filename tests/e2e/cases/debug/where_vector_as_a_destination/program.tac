func main
.[] v, 2
= v, 1
endfunc

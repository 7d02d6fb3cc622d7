func main
.[] v, 1
= v, 1
endfunc

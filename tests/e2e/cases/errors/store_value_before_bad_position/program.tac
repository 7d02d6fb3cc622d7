func main
.[] v, 1
[]= v, 5, bad
endfunc

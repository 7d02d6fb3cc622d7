func main
.[] v, 3
[]= v, 2, 7
.[]> v, 2
[]= v, 3, 7
endfunc

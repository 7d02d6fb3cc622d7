func main
.[] v, 1
[]= nov, bad1, bad2
endfunc

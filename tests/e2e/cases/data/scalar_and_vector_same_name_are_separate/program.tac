func main
.[] w, 2
[]= w, 0, 4
.[]> w, 0
= w, 1
endfunc

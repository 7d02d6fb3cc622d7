func main
. i
= i, 2
.[] v, 4
[]= v, 1, 5
[]= v, 2, 7
[]= v, 2, 7
.[] v, 2
.[] v, 4
[]= v, 2, 9
.> i
endfunc

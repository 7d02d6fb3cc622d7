func main
.[] e, 0
. x
= x, 1
.> x
[]= e, 0, 1
endfunc

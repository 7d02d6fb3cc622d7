func main
. x
= x, 4
.> x
= y, x
endfunc

func main
. x
= x, 6
.> x
endfunc

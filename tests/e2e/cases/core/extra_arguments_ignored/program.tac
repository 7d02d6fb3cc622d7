func main
. x
= x, 3
.> x
endfunc

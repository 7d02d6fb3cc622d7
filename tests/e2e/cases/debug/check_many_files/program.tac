func main
. x
= x, 1
.< x
endfunc

func main
. x
= x, 2
.> x
endfunc
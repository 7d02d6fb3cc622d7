func main
. x
= x, 3
.> x
= x, 5
.> x
endfunc

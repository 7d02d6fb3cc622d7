func main
. x
= x, 1
.> x
ret x
.> x
endfunc

func main
. x
= x, 1
.> x
ret
= x, 2
.> x
endfunc

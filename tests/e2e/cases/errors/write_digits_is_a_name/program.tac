func main
. x
= x, 5
.> x
.> 5
endfunc

func main
. x
= x, 1
.> x
= y[2J, 2
endfunc

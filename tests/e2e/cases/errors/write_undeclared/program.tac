func main
. x
.> x
.> X
endfunc

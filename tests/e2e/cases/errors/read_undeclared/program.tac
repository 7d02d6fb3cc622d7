func main
. x
.< x
.> x
.< y
endfunc

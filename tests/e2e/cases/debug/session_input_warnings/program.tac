func main
. x
.< x
.> x
.< x
.> x
.< x
.> x
endfunc

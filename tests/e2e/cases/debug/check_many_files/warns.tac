func main
. x
.< x
bogus
endfunc

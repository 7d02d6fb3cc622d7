func main
. x
.> x
endfunc

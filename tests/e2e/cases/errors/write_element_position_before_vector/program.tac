func main
. x
.> x
.[]> nov, bad
endfunc

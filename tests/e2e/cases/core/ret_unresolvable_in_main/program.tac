func main
. x
.> x
ret nope
.> x
endfunc

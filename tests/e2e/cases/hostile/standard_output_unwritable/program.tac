func main
. x
: L
+ x, x, 1
.> x
:= L
endfunc

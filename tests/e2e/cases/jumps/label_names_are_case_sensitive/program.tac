func main
. x
: Top
.> x
:= top
endfunc

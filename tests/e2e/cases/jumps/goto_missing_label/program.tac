func main
. x
.> x
:= nowhere
.> x
endfunc

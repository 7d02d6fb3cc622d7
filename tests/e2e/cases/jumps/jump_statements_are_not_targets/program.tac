func main
. x
?:= L, 0
.> x
:= L
endfunc

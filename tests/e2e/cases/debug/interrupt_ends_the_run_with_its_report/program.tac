func main
. i
.> i
: top
:= top
endfunc

func main
. i
: top
+ i, i, 1
.> i
:= top
endfunc

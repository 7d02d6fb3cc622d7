func main
. i
: again
+ i, i, 1
:= again
endfunc

func main
. i
: loop
+ i, i, 1
. c
< c, i, 10
:= lopo
endfunc

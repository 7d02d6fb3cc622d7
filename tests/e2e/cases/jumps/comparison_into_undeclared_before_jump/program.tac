func main
. i
: top
+ i, i, 1
.> i
< c, i, 3
?:= top, c
endfunc

func main
. i
. c
: top
+ i, i, 1
.> i
< c, i, 5000
?:= top, c
.> nope
endfunc

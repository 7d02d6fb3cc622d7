func main
. i
. s
: top
+ i, i, 1
+ s, s, i
. c
< c, i, 5
?:= top, c
.> s
endfunc

func main
. i
. c
: top
+ i, i, 1
print i
.> i
< c, i, 3
?:= top, c
endfunc

func main
. i
. c
: top
+ i, i, 1
.> i
< c, i, 3
?:= again, c
- i, i, 10
:= nowhere
: again
+ i, i, 1
:= top
endfunc

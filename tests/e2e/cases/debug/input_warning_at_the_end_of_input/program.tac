func main
. x
. i
. more
.[] v, 2
: top
.< x
.[]< v, 1
.> x
+ i, i, 1
< more, i, 4
?:= top, more
/ x, x, 0
endfunc

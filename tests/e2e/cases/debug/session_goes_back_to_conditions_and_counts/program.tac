func main
. i
. s
. r
. c
: top
+ i, i, 1
param i
call square, r
+ s, s, r
< c, i, 10
?:= top, c
.> s
endfunc

func square
. t
* t, $0, $0
ret t
endfunc

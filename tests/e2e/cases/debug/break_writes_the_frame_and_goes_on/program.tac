func main
. i
. r
. c
: top
+ i, i, 1
param i
call square, r
< c, i, 2
?:= top, c
.> r
endfunc

func square
.[] memo, 4
. t
* t, $0, $0
ret t
endfunc

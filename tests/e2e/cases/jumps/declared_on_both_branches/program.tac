func main
. i
. c
: next
param i
call show
+ i, i, 1
< c, i, 2
?:= next, c
endfunc
func show
. c
= c, $0
?:= other, c
. x
= x, 5
:= join
: other
. x
= x, 7
: join
+ x, x, 1
.> x
. y
* y, x, 2
.> y
ret
endfunc

func main
param 0
call show
param 1
call show
endfunc
func show
. c
= c, $0
?:= skip, c
. x
= x, 5
: skip
+ x, x, 1
.> x
ret
endfunc

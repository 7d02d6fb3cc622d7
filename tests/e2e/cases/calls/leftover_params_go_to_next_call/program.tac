func main
. x
= x, 1
param x
?:= skip, 1
call show
: skip
= x, 2
param x
param 3
call show
endfunc
func show
.> $0
.> $1
.> $2
ret
endfunc

func main
. x
. 5
= 5, 40
= x, 1
param x
param 5
= x, 99
param x
call show
.> x
endfunc
func show
.> $0
.> $1
.> $2
ret
endfunc

func main
. x
= x, 3
param x
call f
endfunc
func f
.> $0
.> x
ret
endfunc

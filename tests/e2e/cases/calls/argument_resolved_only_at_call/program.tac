func main
.[] v, 3
. x
param v
param x
= x, 1
.> x
call f
.> x
endfunc
func f
ret
endfunc

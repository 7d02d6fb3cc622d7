func main
. x
= x, 2
.> x
call f
endfunc
func f
.[] v, 1000
[]= v, 999, 1
call f
ret
endfunc

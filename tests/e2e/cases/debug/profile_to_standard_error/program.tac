func main
. x
param 2
call f, x
.> x
endfunc
func f
ret $0
endfunc

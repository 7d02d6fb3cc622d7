func main
. x
= x, 1
.> x
call f
.> x
endfunc
func f
call f
ret
endfunc

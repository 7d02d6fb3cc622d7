func helper
. x
= x, 9
.> x
ret
endfunc
func main
. x
= x, 1
.> x
call helper
.> x
endfunc
func main
. x
= x, 2
.> x
endfunc

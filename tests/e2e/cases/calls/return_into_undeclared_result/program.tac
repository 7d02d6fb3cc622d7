func main
. x
.> x
call f, nope
.> x
endfunc
func f
. y
= y, 2
.> y
ret y
endfunc

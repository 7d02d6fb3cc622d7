func main
. x
= x, 1
.> x
call later
.> x

= x, 2
.> x
endfunc
func later
. y
= y, 7
.> y
ret
endfunc

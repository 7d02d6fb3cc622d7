func main
. r
: back
call f, r
.> r
endfunc
func f
. y
= y, 2
.> y
:= back
ret y
endfunc

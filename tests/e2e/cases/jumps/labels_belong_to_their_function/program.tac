func main
. r
. x
= x, 1
:= L
= x, 2
= x, 3
: L
.> x
call f, r
.> r
.> x
endfunc
func f
:= L
ret 1
ret 5
ret 6
ret 7
: L
ret 8
endfunc

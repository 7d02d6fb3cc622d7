func main
. r
call f, r
.> r
endfunc
func f
:= L
ret 1
: L
ret 2
endfunc
func f
: L
ret 3
endfunc

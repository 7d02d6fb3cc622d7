func main
call g
endfunc
func g
. x
.> x
:= L
endfunc
func g
: L
ret
endfunc

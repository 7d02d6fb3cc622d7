func main
param 1
call f
param 0
call f
endfunc
func f
?:= decl, $0
.> t
ret
: decl
. t
= t, 5
.> t
ret
endfunc

func main
param 1
call h
param 0
call h
endfunc
func h
?:= decl, $0
.[]> v, 0
ret
: decl
.[] v, 1
[]= v, 0, 9
.[]> v, 0
ret
endfunc

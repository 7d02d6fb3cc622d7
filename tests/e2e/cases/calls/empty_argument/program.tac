func main
param 1
param
call f
endfunc
func f
ret
endfunc

func main
. x
param x
param bad1
param 3
param bad2
.> x
call f
endfunc
func f
ret
endfunc

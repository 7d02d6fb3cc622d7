func main
param 1
param 2
call f
param 3
call f
endfunc
func f
.> $0
.> $1
ret
endfunc

func main
. r
param 5
call factorail, r
.> r
endfunc

func factorial
ret 1
endfunc

func main
. r
.[] v, 4
param v
call sum, r
.> r
endfunc

func sum
ret 0
endfunc

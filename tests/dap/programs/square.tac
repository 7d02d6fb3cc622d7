func main
. n
. r
.[] v, 20
.< n
[]= v, 3, n
param n
call square, r
.> r
endfunc

func square
. t
* t, $0, $0
ret t
endfunc

func main
. n
.< n
.[] v, 2
[]= v, 1, n
param n
call fill, n
.[] v, 3
.[]< v, 0
.> n
.[]> v, 0
endfunc

func fill
.[] w, 2
[]= w, 0, $0
. t
+ t, $0, 1
param t
ret t
endfunc

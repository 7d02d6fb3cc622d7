func main
. n
. r
= n, 3
param n
param 7
call outer, r
.> r
endfunc

func outer
. t
.[] cells, 2
+ t, $0, $1
param t
call inner, t
ret t
endfunc

func inner
. x
= x, $0
=[] x, cells, 5
ret x
endfunc

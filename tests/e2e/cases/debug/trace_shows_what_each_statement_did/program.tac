func main
. n
. x
.[] v, 3
.< n
[]= v, 1, n
.[]< v, 2
=[] x, v, 1
! x, x
?:= skip, 0
?:= skip, 1
.> n
: skip
param 5
call echo
param x
call echo, x
:= out
.> n
: out
ret
.> n
endfunc

func echo
ret $0
endfunc

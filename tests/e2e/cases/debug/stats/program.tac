func main
. n
. r
.< n
param n
call fib, r
.> r
endfunc

func fib
. a
. b
. t
< t, $0, 2
?:= small, t
- a, $0, 1
param a
call fib, a
- b, $0, 2
param b
call fib, b
+ t, a, b
ret t
: small
ret $0
endfunc

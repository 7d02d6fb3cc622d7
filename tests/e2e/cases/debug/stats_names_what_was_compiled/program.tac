func main
. n
. r
.< n
param n
call fib, r
.> r
endfunc
func fib
. n
. c
. t
. a
. b
= n, $0
< c, n, 2
?:= base, c
- t, n, 1
param t
call fib, a
- t, n, 2
param t
call fib, b
+ t, a, b
ret t
: base
ret n
endfunc

func main
. n
. a
. b
. t
. i
. c
.< n
= a, 0
= b, 1
= i, 0
: loop
> c, i, n
?:= done, c
.> a
+ t, a, b
= a, b
= b, t
+ i, i, 1
:= loop
: done
. r
param 20
call fib, r
.> r
endfunc
func fib
. c
. x
. y
. t
< c, $0, 2
?:= small, c
- t, $0, 1
param t
call fib, x
- t, $0, 2
param t
call fib, y
+ x, x, y
ret x
: small
ret $0
endfunc

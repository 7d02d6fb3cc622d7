func main
. k
. x
. r
= k, 0
: top
+ k, k, 1
- x, k, 2000
< x, x, 0
?:= top, x
.> x
.> k
= k, 0
: calls
+ k, k, 1
param k
call check, r
.> r
:= calls
endfunc
func check
. x
= x, $0
> x, x, 4
?:= nowhere, x
ret $0
endfunc

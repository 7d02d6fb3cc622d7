func main
. x
.[] v, 10
= x, 9223372036854775807
= x, 9223372036854775808
= x, 0009223372036854775807
= x, 99999999999999999999
=[] x, v, $1
[]= v, 3, x
.< x
.> x
.[]< v, $0
.[]> v, 0
+ x, x, 1
- x, x, 1
* x, x, 1
/ x, x, 1
% x, x, 1
< x, x, 1
<= x, x, 1
!= x, x, 1
== x, x, 1
>= x, x, 1
> x, x, 1
|| x, x, 1
&& x, x, 1
! x, $01
: top
:= top
?:= top, x
param 5
call f, x
call f
ret x
ret
. x y
+ x, 1, 2, 3
=x, 1
.x
endfunc

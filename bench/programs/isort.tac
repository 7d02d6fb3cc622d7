func main
. n
. x
. i
. j
. a
. c
. t
. key
. cs
.[] v, 100000
.< n
= x, 12345
= i, 0
: insert
>= c, i, n
?:= sorted, c
* x, x, 16807
% x, x, 2147483647
% key, x, 1000
= j, i
: shift
== c, j, 0
?:= place, c
- t, j, 1
=[] a, v, t
<= c, a, key
?:= place, c
[]= v, j, a
= j, t
:= shift
: place
[]= v, j, key
+ i, i, 1
:= insert
: sorted
= cs, 0
= i, 0
: check
>= c, i, n
?:= done, c
=[] t, v, i
* cs, cs, 31
+ cs, cs, t
% cs, cs, 1000000007
+ i, i, 1
:= check
: done
.> cs
endfunc

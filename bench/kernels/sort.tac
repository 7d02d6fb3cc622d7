func main
. n
. x
. i
. j
. m
. a
. b
. c
. t
. cs
.[] v, 100000
.< n
= x, 12345
= i, 0
: gen
>= c, i, n
?:= gendone, c
* x, x, 16807
% x, x, 2147483647
% t, x, 100000
[]= v, i, t
+ i, i, 1
:= gen
: gendone
= i, 0
: pass
>= c, i, n
?:= sorted, c
- m, n, 1
- m, m, i
= j, 0
: scan
>= c, j, m
?:= passdone, c
=[] a, v, j
+ t, j, 1
=[] b, v, t
<= c, a, b
?:= inorder, c
[]= v, j, b
[]= v, t, a
: inorder
+ j, j, 1
:= scan
: passdone
+ i, i, 1
:= pass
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

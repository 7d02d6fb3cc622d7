func main
. n
. m
. i
. j
. k
. s
. t
. x
. y
. c
.[] a, 250000
.[] b, 250000
.[] p, 250000
.< n
* m, n, n
= i, 0
: zero
>= c, i, m
?:= zerodone, c
[]= a, i, 0
[]= b, i, 0
[]= p, i, 0
+ i, i, 1
:= zero
: zerodone
= i, 0
: filli
>= c, i, n
?:= filldone, c
= j, 0
: fillj
>= c, j, n
?:= fillnext, c
* t, i, n
+ t, t, j
+ x, i, j
% x, x, 10
[]= a, t, x
* x, i, j
+ x, x, 1
% x, x, 10
[]= b, t, x
+ j, j, 1
:= fillj
: fillnext
+ i, i, 1
:= filli
: filldone
= i, 0
: rowi
>= c, i, n
?:= rowdone, c
= j, 0
: colj
>= c, j, n
?:= colnext, c
= s, 0
= k, 0
: dotk
>= c, k, n
?:= dotdone, c
* t, i, n
+ t, t, k
=[] x, a, t
* t, k, n
+ t, t, j
=[] y, b, t
* t, x, y
+ s, s, t
+ k, k, 1
:= dotk
: dotdone
* t, i, n
+ t, t, j
[]= p, t, s
+ j, j, 1
:= colj
: colnext
+ i, i, 1
:= rowi
: rowdone
= s, 0
= i, 0
: sum
>= c, i, m
?:= sumdone, c
=[] x, p, i
+ s, s, x
+ i, i, 1
:= sum
: sumdone
.> s
endfunc

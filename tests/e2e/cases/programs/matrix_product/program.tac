func main
. m
. n
. p
. i
. j
. k
. c
. idx
. s
. x
. y
. t
.[] A, 100
.[] B, 100
.< m
.< n
.< p
* t, m, n
= i, 0
: ra
< c, i, t
?:= rda, c
:= rb0
: rda
.[]< A, i
+ i, i, 1
:= ra
: rb0
* t, n, p
= i, 0
: rb
< c, i, t
! c, c
?:= mul, c
.[]< B, i
+ i, i, 1
:= rb
: mul
= i, 0
: li
< c, i, m
! c, c
?:= end, c
= j, 0
: lj
< c, j, p
! c, c
?:= ni, c
= s, 0
= k, 0
: lk
< c, k, n
! c, c
?:= emit, c
* idx, i, n
+ idx, idx, k
=[] x, A, idx
* idx, k, p
+ idx, idx, j
=[] y, B, idx
* t, x, y
+ s, s, t
+ k, k, 1
:= lk
: emit
.> s
+ j, j, 1
:= lj
: ni
+ i, i, 1
:= li
: end
endfunc

func main
. k
. i
. j
. c
. x
. y
. jm
.[] a, 1000
.< k
= i, 0
: rd
< c, i, k
! c, c
?:= sort, c
.[]< a, i
+ i, i, 1
:= rd
: sort
= i, 1
: outer
< c, i, k
! c, c
?:= out, c
=[] x, a, i
= j, i
: inner
> c, j, 0
! c, c
?:= place, c
- jm, j, 1
=[] y, a, jm
<= c, y, x
?:= place, c
[]= a, j, y
= j, jm
:= inner
: place
[]= a, j, x
+ i, i, 1
:= outer
: out
= i, 0
: pr
< c, i, k
! c, c
?:= end, c
.[]> a, i
+ i, i, 1
:= pr
: end
endfunc

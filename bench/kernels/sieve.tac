func main
. n
. i
. j
. c
. x
. count
.[] v, 20000000
.< n
= i, 0
: init
>= c, i, n
?:= initdone, c
[]= v, i, 0
+ i, i, 1
:= init
: initdone
= count, 0
= i, 2
: outer
>= c, i, n
?:= done, c
=[] x, v, i
!= c, x, 0
?:= next, c
+ count, count, 1
* j, i, i
: inner
>= c, j, n
?:= next, c
[]= v, j, 1
+ j, j, i
:= inner
: next
+ i, i, 1
:= outer
: done
.> count
endfunc

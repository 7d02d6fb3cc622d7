func main
. limit
. i
. j
. flag
. past
. square
.< limit
.[] composite, 100000
= i, 2
: outer
>= past, i, limit
?:= end, past
=[] flag, composite, i
?:= next, flag
.> i
* j, i, i
: mark
>= past, j, limit
?:= next, past
[]= composite, j, 1
+ j, j, i
:= mark
: next
+ i, i, 1
:= outer
: end
endfunc

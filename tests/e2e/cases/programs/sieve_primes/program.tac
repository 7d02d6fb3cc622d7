func main
. n
. i
. j
. c
. x
.[] s, 10001
.< n
= i, 2
: outer
* c, i, i
> c, c, n
?:= print, c
=[] x, s, i
?:= next, x
* j, i, i
: inner
> c, j, n
?:= next, c
[]= s, j, 1
+ j, j, i
:= inner
: next
+ i, i, 1
:= outer
: print
= i, 2
: ploop
> c, i, n
?:= end, c
=[] x, s, i
?:= skip, x
.> i
: skip
+ i, i, 1
:= ploop
: end
endfunc

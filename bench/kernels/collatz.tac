func main
. n
. s
. x
. r
. c
. total
.< n
= total, 0
= s, 1
: outer
>= c, s, n
?:= done, c
= x, s
: inner
== c, x, 1
?:= next, c
% r, x, 2
?:= odd, r
/ x, x, 2
:= step
: odd
* x, x, 3
+ x, x, 1
: step
+ total, total, 1
:= inner
: next
+ s, s, 1
:= outer
: done
.> total
endfunc

func main
. i
. n
. c
. z
. q
.< n
: loop
+ i, i, 1
% q, i, 10000000
?:= on, q
.> i
== q, i, 30000000
?:= fault, q
: on
< c, i, n
?:= loop, c
.> i
ret
: fault
/ nope, i, z
endfunc

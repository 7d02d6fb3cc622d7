func main
. n
. i
. j
. h
. b
. c
.< n
= h, 2166136261
= i, 0
: outer
>= c, i, n
?:= done, c
= j, i
: bytes
== c, j, 0
?:= next, c
% b, j, 256
/ j, j, 256
+ h, h, b
* h, h, 16777619
% h, h, 4294967296
:= bytes
: next
+ i, i, 1
:= outer
: done
.> h
endfunc

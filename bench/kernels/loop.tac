func main
. n
. i
. s
. t
. c
.< n
= i, 0
= s, 0
: loop
>= c, i, n
?:= done, c
* t, i, i
% t, t, 7
< c, t, 3
?:= small, c
+ s, s, t
:= next
: small
+ s, s, 1
: next
+ i, i, 1
:= loop
: done
.> s
endfunc

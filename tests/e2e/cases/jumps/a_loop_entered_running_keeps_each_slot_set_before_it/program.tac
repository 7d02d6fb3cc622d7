func main
. d
. e
. g
. i
. c
. s
. t
= d, 7
= e, 5
= d, 7
= i, 0
= s, 0
: loop
>= c, i, 3000000
?:= done, c
== c, i, 2900000
?:= change, c
: changed
% t, i, d
+ s, s, t
% t, i, e
+ s, s, t
+ s, s, g
+ i, i, 1
:= loop
: change
= e, 9
= g, 4
:= changed
: done
.> s
endfunc

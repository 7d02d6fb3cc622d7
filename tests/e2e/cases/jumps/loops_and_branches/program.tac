func main
. i
. c
. s
. k
: loop
+ i, i, 1
+ s, s, i
< c, i, 5
?:= loop, c
.> i
.> s
.> c
:= fwd
.> i
: fwd
:= next
: next
.> s
!= c, i, 5
?:= nowhere, c
?:= nowhere, 0
- c, 0, 3
?:= neg, c
.> i
: neg
.> c
= s, 0
: dup
+ s, s, 1
: dup
+ s, s, 10
< c, s, 30
?:= dup, c
.> s
:
+ k, k, 1
== c, k, 3
?:= out, c
:=
: out
.> k
:= end
.> k
: end
endfunc

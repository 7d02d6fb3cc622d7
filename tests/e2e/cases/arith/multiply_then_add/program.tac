func main
. i
. t
. s
. u
. c
: loop
* t, i, 10
+ s, s, t
.> t
* u, i, i
+ i, i, 1
.> u
< c, i, 3
?:= loop, c
.> s
* t, s, 2
+ s, s, 1
:= done
.> t
: done
.> t
.> s
endfunc

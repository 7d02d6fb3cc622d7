func main
. n
. c
= c, 7
:= mid
: top
+ n, n, 1
< c, n, 3
: mid
?:= body, c
.> n
.> c
== c, n, 3
?:= last, c
.> n
: last
.> c
+ c, c, c
.> c
ret
: body
.> c
:= top
endfunc

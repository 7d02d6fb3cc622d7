func main
. i
. c
:= body
: decl
. t
= t, 50
: body
+ i, i, 1
.> i
== c, i, 1
?:= decl, c
+ t, t, i
.> t
< c, i, 4
?:= body, c
endfunc

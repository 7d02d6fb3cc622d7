func main
. a
. n
. c
= n, 0
: loop
.< a
.> a
+ n, n, 1
< c, n, 8
?:= loop, c
.[] v, 2
[]= v, 0, 5
.[]< v, 1
.[]> v, 1
= a, 77
.< a
.> a
.< a
.> a
.[]< v, 0
.[]> v, 0
endfunc

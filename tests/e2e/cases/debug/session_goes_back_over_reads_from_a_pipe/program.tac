func main
. a
. b
.< a
.> a
.< b
.> b
. c
+ c, a, b
.> c
endfunc

func main
. a
. b
. c
= a, 77
= b, 77
= c, 77
.< a
.< b
.< c
.> a
.> b
.> c
endfunc

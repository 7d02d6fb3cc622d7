func main
.[] v, 2
. r
== r, 1, 1
.> r
+ v, 1, 2
endfunc

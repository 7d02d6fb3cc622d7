func main
. n
= total, 0
. total
.< n
+ total, total, n
.> total
endfunc

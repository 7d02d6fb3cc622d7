func main
. n
. q
.< n
/ q, 100, n
.> q
endfunc

func main
. n
= n, 5
.[] v, n
endfunc

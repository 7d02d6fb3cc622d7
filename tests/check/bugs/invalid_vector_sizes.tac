func main
. n
.[] a, -1
.[] b, n
.[] c, 1e3
.[] d, 0
endfunc

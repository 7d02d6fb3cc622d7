func main
.[] v, 2
. r
+ r, 1, v
endfunc

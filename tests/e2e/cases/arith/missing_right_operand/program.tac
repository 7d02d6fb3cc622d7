func main
. r
+ r, 1
endfunc

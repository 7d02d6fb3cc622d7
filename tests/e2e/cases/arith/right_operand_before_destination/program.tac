func main
. r
.> r
* nope, r, bad2
endfunc

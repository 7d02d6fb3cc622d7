func main
. r
.> r
- nope, bad1, bad2
endfunc

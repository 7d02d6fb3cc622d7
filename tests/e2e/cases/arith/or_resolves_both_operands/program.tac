func main
. r
|| r, 1, 0
.> r
|| r, 1, nope
endfunc

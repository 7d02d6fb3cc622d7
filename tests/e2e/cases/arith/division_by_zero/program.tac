func main
. r
= r, 5
.> r
/ r, r, 0
.> r
endfunc

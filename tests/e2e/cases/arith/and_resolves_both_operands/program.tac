func main
. r
&& r, 0, 0
.> r
&& r, 0, nope
endfunc

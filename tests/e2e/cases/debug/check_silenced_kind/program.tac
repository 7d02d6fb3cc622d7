func main
. c
.< c
?:= skip, c
. r
: skip
.> r
bogus
endfunc

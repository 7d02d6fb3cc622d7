func main
. c
.< c
?:= skip, c
. r
: skip
= r, 1
.> r
endfunc

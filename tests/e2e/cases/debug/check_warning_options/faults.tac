func main
. c
.< c
?:= skip, c
. r
: skip
.> r
bogus
+ r, y, 1
endfunc

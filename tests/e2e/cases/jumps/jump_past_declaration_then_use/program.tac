func main
. i
= i, 1
.> i
:= skip
. t
: skip
= t, i
endfunc

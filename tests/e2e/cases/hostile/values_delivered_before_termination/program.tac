func main
. x
= x, 1
.> x
= x, 2
.> x
= x, 3
.> x
: forever
:= forever
endfunc

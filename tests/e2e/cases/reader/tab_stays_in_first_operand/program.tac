func main
. x
= x, 4
.>	x
=	x, 5
.> x
endfunc

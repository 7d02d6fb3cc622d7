func main
. x
:=	fwd
.> x
: fwd
= x, 1
.> x
?:=	fwd, x
endfunc

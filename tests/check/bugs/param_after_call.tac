func main
. r
. x
= x, 4
call square, r
param x
.> r
endfunc

func square
. t
* t, $0, $0
ret t
endfunc

func main
. x
= x, 5
.> x
param x
call divide
endfunc

func divide
. q
/ q, $0, 0
ret q
endfunc

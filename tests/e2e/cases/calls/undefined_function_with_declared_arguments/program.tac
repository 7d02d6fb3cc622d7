func main
. x
= x, 4
.> x
param x
param 7
call missing, x
endfunc

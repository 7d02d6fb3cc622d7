func main
. x
.> x
param nope
call missing, x
endfunc

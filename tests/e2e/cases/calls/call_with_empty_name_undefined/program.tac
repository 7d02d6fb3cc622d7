func main
. x
.> x
call
endfunc

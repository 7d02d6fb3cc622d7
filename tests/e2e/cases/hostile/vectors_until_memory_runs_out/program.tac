func main
. x
= x, 1
.> x
call grow
endfunc

func grow
.[] v, 1000000
[]= v, 999999, 1
call grow
endfunc

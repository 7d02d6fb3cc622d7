func main
. x
call five, result
.> x
endfunc

func five
ret 5
endfunc

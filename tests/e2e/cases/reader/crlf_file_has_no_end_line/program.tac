func main
. x
= x, 1
.> x
endfunc

func f
ret
endfunc

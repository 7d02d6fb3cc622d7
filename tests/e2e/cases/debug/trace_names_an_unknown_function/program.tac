func main
. x
endfunc

func helper
ret
endfunc

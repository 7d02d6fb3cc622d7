func main
endfunc

func square
ret 1
endfunc

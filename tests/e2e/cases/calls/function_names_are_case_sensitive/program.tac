func main
call Helper
endfunc
func helper
ret
endfunc

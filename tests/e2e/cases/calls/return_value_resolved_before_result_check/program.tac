func main
call f, nope
endfunc
func f
ret bad
endfunc

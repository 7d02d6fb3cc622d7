func main
.[] r, 2
call f, r
.[]> r, 0
endfunc
func f
ret 1
endfunc

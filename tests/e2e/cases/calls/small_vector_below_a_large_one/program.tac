func main
call f
endfunc
func f
.[] big, 70000000
call g
ret
endfunc
func g
.[] v, 1
ret
endfunc

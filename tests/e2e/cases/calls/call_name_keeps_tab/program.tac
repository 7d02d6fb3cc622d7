func main
. x
.> x
call	f
endfunc
func f
ret
endfunc

func main
. r
. x
= x, 3
call f, r
endfunc
func f
ret x
endfunc

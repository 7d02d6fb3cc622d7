func main
. r
call f, r
.> r
endfunc
func f
. t
nop
= t, 5
ret t
endfunc

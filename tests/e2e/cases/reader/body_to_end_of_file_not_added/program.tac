func main
. x
= x, 1
.> x
call tail
.> x
endfunc
func tail
ret

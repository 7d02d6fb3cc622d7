Func helper
func main
. a
= a, 1
.> a
call
+ a, a, 1
.> a
endfunc

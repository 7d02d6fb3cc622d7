func main
. x
bogus x
?:= nowhere, x
call undefined, x
+ x, 1
+ x, y, 1
.> z
.[]> v, 0
.> x
    
call helper, x
endfunc

stray
func helper
ret 1

ret 2
endfunc

func helper
ret 3
endfunc
func tail
. y
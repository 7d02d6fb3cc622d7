func main
. x
= x, 3
.> x
=x,5
   	
Ret
endfunc 
func g
	endfunc
+ x, x, 1
.> x
endfunc
func other
PARAM x
endfunc

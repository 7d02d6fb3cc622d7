stray words before
func main extra words
. n
.< n
param n
call square, r
    .> r
frobnicate n
	 
endfunc 
func
endfunc

Func square
func
square
ret $0

endfunc
func last
endfunc

func main
. n
.< n
?:= go, n
ret
: go
call f
.> n
endfunc
func f
. y
= y, 1
.> y
call main
= y, 2
.> y
ret
endfunc

func main
. n
.< n
.> n
?:= go, n
ret n
: go
. r
call f, r
.> r
ret n
.> n
endfunc
func f
. x
= x, 5
call main, x
.> x
ret 7
endfunc

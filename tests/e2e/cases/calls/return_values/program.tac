func main
. r
. t
. 5
= t, 10
= r, 3
param 8
call ident, r
.> r
call noval, r
.> r
call noval, undeclared
call val
.> t
param t
call bump, r
.> r
.> t
call val, 5
.> 5
.
call val
.>
param 4
call reset, r
.> r
param r
call ident, r
.> r
endfunc
func ident
ret $0
endfunc
func noval
ret
endfunc
func val
. t
= t, 42
ret t
endfunc
func bump
+ $0, $0, 1
ret $0
endfunc
func reset
.> $0
. $0
. $1
+ $0, $0, $1
ret $0
endfunc

func main
. r
. a
. b
. x
= a, 100
= b, 200
= x, 7
param x
call queues, r
.> r
param x
: not_fused
call first, r
.> r
endfunc
func queues
param 5
param 6
ret $0
endfunc
func first
ret $0
endfunc

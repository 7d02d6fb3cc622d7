func main
. r
. i
= i, 0
: again
param i
call outer, r
.> r
+ i, i, 1
< r, i, 3
?:= again, r
endfunc
func outer
. v
. r
= v, $0
param v
: not_fused
call show, r
param v
call with_vector, r
.> r
param v
param r
call two, r
ret r
endfunc
func show
.> $0
ret $0
endfunc
func with_vector
.[] a, 4
. t
[]= a, $0, 9
=[] t, a, $0
+ t, t, $0
ret t
endfunc
func two
. s
+ s, $0, $1
ret s
endfunc

func main
. r
.[] v, 3
[]= v, 2, 7
param 3
call fill, r
.> r
.[]> v, 2
endfunc
func fill
. c
. t
. r
.[] v, 3
[]= v, 2, $0
== c, $0, 0
?:= base, c
- t, $0, 1
param t
call fill, r
=[] t, v, 2
+ r, r, t
ret r
: base
ret 0
endfunc

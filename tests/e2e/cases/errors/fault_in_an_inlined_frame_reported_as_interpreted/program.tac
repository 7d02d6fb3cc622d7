func main
. n
. r
. d
. w
= d, 1
= w, 20
param w
param d
param 0
call f, r
.> r
.< n
param n
param d
param 1
call f, r
.> r
endfunc
func f
. n
. c
. t
. a
. b
. e
= n, $0
+ e, $1, 1
< c, n, 2
?:= base, c
- t, n, 1
param t
param e
param $2
call f, a
- t, n, 2
param t
param e
param $2
call f, b
+ t, a, b
ret t
: base
== c, n, 0
?:= zero, c
ret n
: zero
?:= fault, $2
ret n
: fault
.[] v, 2
.[]> v, $1
ret n
endfunc

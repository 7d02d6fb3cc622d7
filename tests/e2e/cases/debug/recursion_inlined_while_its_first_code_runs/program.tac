func main
. n
. k
. r
= k, 20
.< n
param k
param n
call f, r
.> r
endfunc
func f
. k
. n
. c
. t
. a
. b
. z
= k, $0
= n, $1
== c, k, 0
?:= work, c
- t, k, 1
param t
param n
call f, a
.> k
== c, k, 20
?:= top, c
ret a
: top
.> a
/ t, a, z
ret t
: work
< c, n, 2
?:= leaf, c
- t, n, 1
param 0
param t
call f, a
- t, n, 2
param 0
param t
call f, b
+ t, a, b
ret t
: leaf
ret n
endfunc

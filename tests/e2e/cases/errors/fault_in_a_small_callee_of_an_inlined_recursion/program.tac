func main
. r
. n
= n, 25
.> n
param n
call f, r
.> r
endfunc
func f
. n
. c
. t
. a
. b
= n, $0
< c, n, 2
?:= base, c
- t, n, 1
param t
call f, a
- t, n, 2
param t
call f, b
param a
param b
call sum, t
ret t
: base
ret n
endfunc
func sum
. s
. c
+ s, $0, $1
> c, s, 1000
?:= large, c
ret s
: large
.[] v, 1
.[]> v, s
ret s
endfunc

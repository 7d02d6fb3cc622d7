func main
. r
. n
= n, 1000000
param n
call sum, r
.> r
endfunc
func sum
. c
. t
. s
== c, $0, 0
?:= base, c
- t, $0, 1
param t
call sum, s
+ s, s, $0
ret s
: base
ret 0
endfunc

func main
. r
param 3
call down, r
.> r
endfunc
func down
. n
. c
. t
= n, $0
.> n
== c, n, 0
?:= base, c
- t, n, 1
param t
call down, r
ret r
: base
ret 7
endfunc

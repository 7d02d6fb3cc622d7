func main
. n
. r
.< n
param n
call depth, r
.> r
endfunc
func depth
. n
. c
. t
. r
= n, $0
== c, n, 0
?:= base, c
- t, n, 1
param t
call depth, r
+ t, r, 1
ret t
: base
ret 0
endfunc

func main
. r
call a, r
.> r
endfunc
func a
. r
call b, r
ret r
endfunc
func b
. r
call sieve, r
ret r
endfunc
func sieve
. last
. r
. i
. c
= last, 100000000
.[] composite, 100000001
[]= composite, last, 1
param 100
call count_down, r
.> r
= i, 0
: again
param 5
call count_down, r
+ i, i, 1
< c, i, 1000
?:= again, c
.> i
=[] r, composite, last
ret r
endfunc
func count_down
. c
. t
. r
.[] v, 20
[]= v, 19, $0
== c, $0, 0
?:= base, c
- t, $0, 1
param t
call count_down, r
+ r, r, 1
ret r
: base
ret 0
endfunc

func main
. a
. b
. g
. c
: loop
= a, 0
.< a
.< b
== c, a, 0
?:= done, c
param a
param b
call gcd, g
.> g
:= loop
: done
param 10
call even, g
.> g
param 7
call even, g
.> g
endfunc
func gcd
. c
. r
== c, $1, 0
?:= base, c
% r, $0, $1
param $1
param r
call gcd, r
ret r
: base
ret $0
endfunc
func even
. c
. t
== c, $0, 0
?:= yes, c
- t, $0, 1
param t
call odd, t
ret t
: yes
ret 1
endfunc
func odd
. c
. t
== c, $0, 0
?:= no, c
- t, $0, 1
param t
call even, t
ret t
: no
ret 0
endfunc

func main
. r
. n
= n, 5
param n
call sum, r
.> r
param n
call last, r
.> r
param n
call wrapped, r
.> r
param n
call faults, r
.> r
endfunc
func sum
. n
. c
. t
. r
= n, $0
.> n
== c, n, 0
?:= base, c
- t, n, 1
param t
call sum, r
+ t, n, r
ret t
: base
ret 100
endfunc
func last
. n
. c
. t
. r
= n, $0
== c, n, 0
?:= base, c
- t, n, 1
param t
call last, r
ret r
: base
ret 42
endfunc
func wrapped
. n
. c
. t
. r
= n, $0
== c, n, 0
?:= base, c
- t, n, 1
param t
call wrapped, r
+ r, r, 4611686018427387904
ret r
: base
ret 9223372036854775807
endfunc
func faults
. n
. c
. t
. r
= n, $0
.> n
== c, n, 0
?:= base, c
- t, n, 1
param t
call faults, r
+ r, r, n
ret r
: base
/ t, 7, n
ret t
endfunc

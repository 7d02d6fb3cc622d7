func main
. r
param 5
call fact, r
.> r
endfunc
func fact
. c
. t
. r
<= c, $0, 1
?:= base, c
- t, $0, 1
param t
call fact, r
.> t
* r, r, $0
ret r
: base
ret 1
endfunc

func main
. i
. f
. c
= f, 1
: loop
.> f
+ i, i, 1
* f, f, i
<= c, i, 21
?:= loop, c
param 20
call fact, f
.> f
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
* r, r, $0
ret r
: base
ret 1
endfunc

func main
. r
. i
= i, 3
param i
call f, r
.> r
endfunc
func f
. t
. r
. c
== c, $0, 0
?:= bottom, c
- t, $0, 1
param t
call f, r
: bottom
.> $0
- t, $0, 2
/ t, 10, t
ret t
endfunc

func main
. i
. s
. r
. c
: loop
param i
call f, r
+ s, s, r
+ i, i, 1
< c, i, 20000000
?:= loop, c
.> s
endfunc
func f
. k
. t
. c
= t, 0
= k, 0
: again
+ t, t, $0
+ k, k, 1
< c, k, 10
?:= again, c
% t, t, 1000
ret t
endfunc

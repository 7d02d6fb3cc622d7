func main
. n
. m
.< n
param n
param 1
param 3
param 2
call hanoi, m
.> m
endfunc
func hanoi
. n
. a
. b
. m
. t
. s
= n, $0
== t, n, 0
?:= none, t
- t, n, 1
param t
param $1
param $3
param $2
call hanoi, m
- t, n, 1
param t
param $3
param $2
param $1
call hanoi, s
+ m, m, s
* t, $1, 3
+ m, m, t
+ m, m, $2
ret m
: none
ret 0
endfunc

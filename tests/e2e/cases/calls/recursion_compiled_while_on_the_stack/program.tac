func main
. n
. r
.< n
param n
call down, r
.> r
endfunc

func down
. n
. m
. r
. c
= n, $0
.> n
== c, n, 0
?:= bottom, c
- m, n, 1
param m
call down, r
+ r, r, 1
.> n
ret r
: bottom
ret 0
endfunc

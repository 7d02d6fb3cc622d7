func sum
. n
. r
. z
= n, $0
== z, n, 0
?:= none, z
- n, n, 1
param n
call sum, r
+ r, r, $0
ret r
: none
ret 0
endfunc

func main
. i
. total
. done
: loop
>= done, i, 3000
?:= end, done
param i
call sum, total
+ i, i, 1
:= loop
: end
.> total
param 100000
call sum, total
.> total
endfunc

func main
. n
. i
. done
. total
.[] squares, 10
.< n
: loop
>= done, i, n
?:= end, done
param i
call square, total
[]= squares, i, total
.[]> squares, i
+ i, i, 1
:= loop
: end
param n
call report
ret

func square
. r
* r, $0, $0
ret r

func report
.> $0
ret
endfunc

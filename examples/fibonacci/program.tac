func main
. count
. i
. a
. b
. next
. done
.< count
= b, 1
: loop
>= done, i, count
?:= end, done
.> a
+ next, a, b
= a, b
= b, next
+ i, i, 1
:= loop
: end
endfunc

func main
. n
. i
. c
.< n
= i, 0
: loop
>= c, i, n
?:= done, c
.> i
+ i, i, 1
:= loop
: done
endfunc

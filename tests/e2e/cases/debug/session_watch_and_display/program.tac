func main
. s
. i
: top
+ i, i, 1
param i
call add, s
. c
< c, i, 3
?:= top, c
.> s
endfunc

func add
. sum
= sum, $0
+ sum, sum, 10
ret sum
endfunc

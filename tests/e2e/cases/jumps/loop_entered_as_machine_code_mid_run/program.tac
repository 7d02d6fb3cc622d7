func main
. i
. n
. s
. c
. d
.< n
param n
: loop
+ s, s, i
!= d, i, 1000
?:= skip, d
. late
= late, s
: skip
+ i, i, 1
< c, i, n
?:= loop, c
.> s
.> late
param s
call show
endfunc

func show
.> $0
.> $1
endfunc

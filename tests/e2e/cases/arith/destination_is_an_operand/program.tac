func main
. x
. y
= x, 5
+ x, x, 1
.> x
* x, x, x
.> x
- x, 0, x
.> x
< x, x, 0
.> x
= y, 4
/ y, 100, y
.> y
% y, y, y
.> y
! y, y
.> y
endfunc

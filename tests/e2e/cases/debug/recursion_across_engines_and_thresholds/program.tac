func main
. n
. r
.< n
param n
call a, r
.> r
endfunc

func a
. n
. m
. x
. y
. c
= n, $0
< c, n, 2
?:= leaf, c
- m, n, 1
param m
call b, x
- m, n, 2
param m
call a, y
+ x, x, y
ret x
: leaf
ret n
endfunc

func b
. n
. i
. s
. c
. m
= n, $0
: loop
+ s, s, i
+ i, i, 1
< c, i, 3
?:= loop, c
param n
call a, m
+ s, s, m
ret s
endfunc

func main
. n
. r
.< n
: top
param n
call twice, r
.> r
- n, n, 1
. c
> c, n, 0
?:= top, c
endfunc

func twice
.[] cells, 3
. t
+ t, $0, $0
[]= cells, 1, t
ret t
endfunc

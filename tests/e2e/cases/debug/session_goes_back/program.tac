func main
. n
. i
. s
: top
.< n
+ i, i, 1
param n
call twice, n
+ s, s, n
.> s
. c
< c, i, 3
?:= top, c
endfunc

func twice
. d
+ d, $0, $0
ret d
endfunc

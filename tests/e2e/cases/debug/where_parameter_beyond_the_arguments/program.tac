func main
. n
= n, 3
param n
call add, n
.> n
endfunc

func add
. y
+ y, $0, $1
ret y
endfunc

func main
. r
. a
= a, 2
param a
call add, r
.> r
endfunc

func add
. t
+ t, $0, $1
ret t
endfunc

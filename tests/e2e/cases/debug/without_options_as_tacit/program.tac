func main
. n
.< n
bogus n
.> n
param n
call halve, n
.> n
endfunc

func halve
. two
= two, 2
/ $0, $0, two
Ret $0
/ $0, $0, 0
ret $0
endfunc

func main
. r
param 2
call down, r
call leaf
call leaf
.> r
endfunc

func down
. n
. more
= n, $0
> more, n, 0
?:= recurse, more
call leaf
ret 0
: recurse
- n, n, 1
param n
call down, n
ret n
endfunc

func leaf
ret
endfunc

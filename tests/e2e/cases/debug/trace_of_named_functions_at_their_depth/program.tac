func main
. r
param 34
call down, r
.> r
param 1
call down, r
.> r
endfunc

func down
. more
> more, $0, 0
?:= deeper, more
param 7
call leaf, more
ret more
: deeper
- more, $0, 1
param more
call down, more
ret more
endfunc

func leaf
. twice
+ twice, $0, $0
ret twice
endfunc

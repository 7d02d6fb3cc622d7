func main
. r
param 2
call down, r
call <a&b>
.> r
endfunc

func down
. more
> more, $0, 0
?:= recurse, more
ret 0
: recurse
- more, $0, 1
param more
call down, more
ret more
endfunc

func <a&b>
. x
ret
endfunc

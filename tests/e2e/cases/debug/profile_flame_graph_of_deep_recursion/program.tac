func main
. r
param 5000
call down, r
param 5000
call ping, r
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
call leaf
ret more
endfunc

func leaf
ret
endfunc

func ping
. more
> more, $0, 0
?:= go, more
ret 0
: go
- more, $0, 1
param more
call pong, more
ret more
endfunc

func pong
param $0
call ping
ret
endfunc

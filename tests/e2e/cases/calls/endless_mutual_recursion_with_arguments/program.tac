func main
param 0
call ping
endfunc
func ping
. n
+ n, $0, 1
param n
param $0
call pong, n
ret n
endfunc
func pong
. m
+ m, $0, $1
param m
call ping, m
ret m
endfunc

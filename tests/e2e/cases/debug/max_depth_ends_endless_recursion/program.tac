func main
. n
param n
call down, n
endfunc

func down
. m
+ m, $0, 1
param m
call down, m
ret m
endfunc

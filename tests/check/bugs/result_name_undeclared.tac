func main
. n
= n, 3
param n
call twice, result
endfunc

func twice
. t
+ t, $0, $0
ret t
endfunc

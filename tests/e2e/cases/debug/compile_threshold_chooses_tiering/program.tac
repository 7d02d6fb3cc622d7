func twice
. r
+ r, $0, $0
ret r
endfunc

func main
. x
param 21
call twice, x
.> x
endfunc

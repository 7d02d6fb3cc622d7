func main
param 1
call show
call use
endfunc
func show
.> $0
ret
endfunc
func use
. r
+ r, $0, 1
ret r
endfunc

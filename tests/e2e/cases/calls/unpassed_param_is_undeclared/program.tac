func main
call queues
param 1
call show
endfunc
func queues
param 5
ret
endfunc
func show
.> $0
.> $1
ret
endfunc

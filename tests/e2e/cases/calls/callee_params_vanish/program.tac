func main
. r
call queues
call queues_falls_off
param 1
call first, r
.> r
endfunc
func queues
param 5
param 6
ret
endfunc
func queues_falls_off
param 8
endfunc
func first
ret $0
endfunc

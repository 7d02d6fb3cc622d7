func main
. x
cal show
param x
call show
endfunc

func show
.> $0
ret
endfunc

func main
. r
param 7
call square, r
call nothing, r
param 3
call square
.> r
endfunc

func square
. t
* t, $0, $0
ret t
endfunc

func nothing
ret
endfunc

func main
. i
call count
.> i
endfunc

func count
. j
ret
endfunc

func main
. n
.< n
param n
call square, n
.> total
endfunc

func square
. t
* t, $0, $0
: done
ret t
endfunc

func main
. n
call one, n
.> n
endfunc
func one
. a
call two, a
ret a
endfunc
func two
ret 5
endfunc

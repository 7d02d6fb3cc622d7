func main
. r
= r, 5
call nothing, r
.> r
call falls, r
.> r
call jumpend, r
.> r
endfunc
func nothing
endfunc
func falls
. x
= x, 1
.> x
endfunc
func jumpend
:= end
ret 9
: end
endfunc

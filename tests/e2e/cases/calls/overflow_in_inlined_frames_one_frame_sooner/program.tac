func main
. d
. room
= d, 1
param d
call down
endfunc
func down
. d
. e
. k
= d, $0
<= k, d, 6100800
?:= deeper, k
.> d
: deeper
+ e, d, 1
param e
call down
endfunc

func main
. d
param d
call down
endfunc

func down
. d
. e
. k
= d, $0
% k, d, 1000
?:= deeper, k
.> d
: deeper
+ e, d, 1
param e
call down
endfunc

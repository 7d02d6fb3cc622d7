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
call across
endfunc

func across
. d
.[] v, 1
+ d, $0, 1
param d
call down
endfunc

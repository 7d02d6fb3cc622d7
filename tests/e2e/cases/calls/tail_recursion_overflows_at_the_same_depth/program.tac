func main
. r
param 0
call down, r
.> r
endfunc
func down
. d
. e
. k
. r
= d, $0
% k, d, 1000000
?:= deeper, k
.> d
: deeper
+ e, d, 1
param e
call down, r
+ r, r, 1
ret r
endfunc

func main
. i
. q
: again
+ i, i, 1
param i
call half, q
.> q
:= again
endfunc

func half
. d
- d, 3, $0
/ d, 6, d
ret d
endfunc

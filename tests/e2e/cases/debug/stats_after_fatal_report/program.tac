func main
. i
. q
= i, 3
: loop
param i
call inverse, q
.> q
- i, i, 1
:= loop
endfunc

func inverse
. r
/ r, 100, $0
ret r
endfunc

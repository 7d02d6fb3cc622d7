func main
. i
. r
= i, 0
: loop
param i
call square, r
+ i, i, 1
< r, i, 3
?:= loop, r
call once, r
endfunc
func square
. t
* t, $0, $0
.> t
ret t
endfunc
func once
ret
endfunc

func main
. f
. c
.[] f, 2
= f, 3
[]= f, 1, 4
: f
param f
call f, f
.> f
.[]> f, 1
< c, f, 20
?:= f, c
endfunc
func f
. f
* f, $0, 2
ret f
endfunc

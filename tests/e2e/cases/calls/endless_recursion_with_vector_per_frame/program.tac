func main
. x
= x, 2
.> x
call f
endfunc
func f
. i
. c
.[] v, 1000
: fill
[]= v, i, i
+ i, i, 1
< c, i, 1000
?:= fill, c
call f
ret
endfunc

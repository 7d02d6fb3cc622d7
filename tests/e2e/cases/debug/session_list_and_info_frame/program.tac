func main
. i
: top
+ i, i, 1
. c
< c, i, 2
?:= top, c
.> i
call f, i
: last
endfunc

func f
: L1
: L2
ret
: end
endfunc

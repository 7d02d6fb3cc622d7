func main
. i
. c
: top
param i
call pick
+ i, i, 1
< c, i, 3000
?:= top, c
endfunc

func pick
. k
. c
. r
= k, $0
== c, k, 2500
?:= bad, c
call seven, r
ret
: bad
.> k
call seven, nope
ret
endfunc

func seven
. y
= y, 7
ret y
endfunc

func main
. i
. r
. c
= i, 0
: again
param 3
call round3, r
param 33
call round33, r
param 34
call round34, r
param 200
call round200, r
+ i, i, 1
< c, i, 400
?:= again, c
.> i
endfunc
func round3
. n
. k
. c
= n, $0
= k, 0
: round
+ k, k, 1
< c, k, n
?:= round, c
ret k
endfunc
func round33
. n
. k
. c
= n, $0
= k, 0
: round
+ k, k, 1
< c, k, n
?:= round, c
ret k
endfunc
func round34
. n
. k
. c
= n, $0
= k, 0
: round
+ k, k, 1
< c, k, n
?:= round, c
ret k
endfunc
func round200
. n
. k
. c
= n, $0
= k, 0
: round
+ k, k, 1
< c, k, n
?:= round, c
ret k
endfunc

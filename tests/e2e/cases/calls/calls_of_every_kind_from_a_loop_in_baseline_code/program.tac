func main
. i
. n
. r
. s
. v
. c
. one
= one, 1
.< n
: top
param i
call twice, r
+ s, s, r
param i
param n
call add, r
+ s, s, r
call nothing
param i
. w
call twice, r
+ s, s, r
param i
?:= over, one
call nothing
: over
param n
call add, r
+ s, s, r
call withvector, v
+ s, s, v
call reads, r
+ s, s, r
call reads
param i
call twice
+ i, i, 1
< c, i, n
?:= top, c
.> s
.> r
endfunc

func twice
. x
= x, $0
+ x, x, x
ret x
endfunc

func add
. x
+ x, $0, $1
ret x
endfunc

func nothing
endfunc

func withvector
. k
.[] e, 4
[]= e, 3, 5
=[] k, e, 3
ret k
endfunc

func reads
. x
.< x
ret x
endfunc

func main
. i
. n
. c
. r
.< n
: loop
+ i, i, 1
param i
call pick, r
< c, i, n
?:= loop, c
.> r
endfunc

func pick
. k
. m
. t
.[] v, 4
= k, $0
% m, k, 2000000
== t, m, 0
?:= show, t
=[] k, v, 3
ret k
: show
.> $0
== t, $0, 10000000
?:= past, t
ret k
: past
=[] k, v, $0
ret k
endfunc

func main
. i
. r
. s
. c
= s, 0
= i, 0
: again
param i
call few, r
+ s, s, r
param i
call many, r
+ s, s, r
param i
call tiny, r
+ s, s, r
param i
call wrapper, r
+ s, s, r
+ i, i, 1
< c, i, 1500
?:= again, c
.> s
endfunc

func few
. x
. k
. c
= x, $0
= k, 0
: top
+ x, x, 3
+ k, k, 1
< c, k, 2
?:= top, c
ret x
endfunc

func many
. x
. k
. c
= x, $0
= k, 0
: top
+ x, x, 5
+ k, k, 1
< c, k, 40
?:= top, c
ret x
endfunc

func tiny
. x
+ x, $0, 1
ret x
endfunc

func wrapper
. x
param $0
call many, x
ret x
endfunc

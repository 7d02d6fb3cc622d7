func main
. d
= d, 1000000
param d
call down
.> d
endfunc
func down
. c
. t
?:= more, $0
.> $0
:= end
: more
- t, $0, 1
param t
call down
== c, $0, 1000000
?:= top, c
:= end
: top
.> $0
: end
endfunc

func main
.[] big, 1000000
[]= big, 999999, 42
. depth
param depth
call down
endfunc

func down
. next
. stop
>= stop, $0, 5000
?:= bottom, stop
+ next, $0, 1
param next
call down
: bottom
= stop, 0
endfunc

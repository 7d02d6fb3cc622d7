func step
. r
+ r, $0, 1
ret r
endfunc

func main
. i
. done
: loop
>= done, i, 300000
?:= end, done
param i
call step, i
:= loop
: end
.> i
.[] v, 335544320
[]= v, 335544319, 7
. y
=[] y, v, 335544319
.> y
endfunc

func main
. t
.[] v, 3
+ t, v, 1
?:= end, v
: end
endfunc

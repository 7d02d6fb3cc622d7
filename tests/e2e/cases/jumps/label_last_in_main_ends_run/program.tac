func main
. x
= x, 4
.> x
?:= end, x
.> x
: end
endfunc

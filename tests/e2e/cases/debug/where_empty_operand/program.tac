func main
. x
?:= end
: end
endfunc

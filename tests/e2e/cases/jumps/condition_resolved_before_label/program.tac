func main
. x
.> x
?:= missing, nope
endfunc

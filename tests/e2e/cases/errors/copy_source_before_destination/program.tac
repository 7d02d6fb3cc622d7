func main
. x
.> x
= nope, bad
endfunc

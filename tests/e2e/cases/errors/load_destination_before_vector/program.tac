func main
.[] v, 1
=[] nope, nov, 0
endfunc

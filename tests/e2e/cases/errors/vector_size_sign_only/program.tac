func main
.[] v, -
endfunc

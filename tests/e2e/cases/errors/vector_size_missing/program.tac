func main
.[] v
endfunc

func main
.[] v, 99999999999999999999
endfunc

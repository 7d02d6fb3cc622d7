func main
.[] v, 1
.> v
endfunc

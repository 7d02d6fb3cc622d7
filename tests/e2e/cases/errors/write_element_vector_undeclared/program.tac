func main
. v
.[]> v, 0
endfunc

func main
.[]< nov, bad
endfunc

func main
[]= nov, bad1, 1
endfunc

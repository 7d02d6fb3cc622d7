func main
endfunc

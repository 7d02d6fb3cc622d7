func main
: here
?:= here
endfunc

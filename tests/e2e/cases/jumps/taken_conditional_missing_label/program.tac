func main
. c
- c, 0, 1
?:= gone, 0
.> c
?:= gone, c
endfunc

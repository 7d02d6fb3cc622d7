func main
. n
= n, $0
.> n
endfunc

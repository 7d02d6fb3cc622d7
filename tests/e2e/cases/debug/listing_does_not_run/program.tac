func main
. n
.< n
.> n
endfunc

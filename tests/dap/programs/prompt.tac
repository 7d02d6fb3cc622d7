func main
. n
.> n
.< n
.> n
endfunc

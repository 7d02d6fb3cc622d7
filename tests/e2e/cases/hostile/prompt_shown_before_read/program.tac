func main
. prompt
= prompt, 1
.> prompt
. n
.< n
* n, n, 2
.> n
endfunc

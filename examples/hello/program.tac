func main
. answer
= answer, 42
.> answer
endfunc

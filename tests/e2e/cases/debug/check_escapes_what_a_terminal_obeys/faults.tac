func main
. x
= x, 1[2J
	+ x, ˇ˛y, 1
.> √©t√©
√© x, 1
endfunc

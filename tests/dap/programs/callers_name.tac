func main
. n
call f
endfunc

func f
+ n, n, 1
endfunc

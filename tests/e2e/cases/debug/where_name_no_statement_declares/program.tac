func main
. r
call fill, r
.> r
endfunc

func fill
. i
[]= cells, i, 7
ret i
endfunc

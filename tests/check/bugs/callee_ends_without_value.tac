func main
. r
. s
. n
.< n
param n
call sign, s
param n
call show, r
.> s
endfunc

func sign
?:= positive, $0
ret 0
: positive
. one
= one, 1
endfunc

func show
.> $0
endfunc

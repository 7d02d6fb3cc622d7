func main
. n
. result
.< n
param n
call factorial, result
.> result
endfunc

func factorial
. small
. smaller
. below
. product
<= small, $0, 1
?:= base, small
- smaller, $0, 1
param smaller
call factorial, below
* product, $0, below
ret product
: base
ret 1
endfunc

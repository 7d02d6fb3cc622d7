func main
. x
= x, 1
call f
.> x
call g
= x, 4
.> x
endfunc
func f
.[] a, 20000000
ret
endfunc
func g
. x
.[] a, 10000000
call h
= x, 3
.> x
ret
endfunc
func h
. x
.[] a, 10000000
= x, 2
.> x
.[] b, 7000000
ret
endfunc

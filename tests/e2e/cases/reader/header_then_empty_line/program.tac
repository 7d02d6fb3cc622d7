func f

.> y
func main
call f
. z
= z, 4
.> z
endfunc

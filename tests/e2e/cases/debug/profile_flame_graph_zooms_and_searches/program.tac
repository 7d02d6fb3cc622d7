func main
. i
: again
+ i, i, 1
call work
call rest
. t
< t, i, 3
?:= again, t
endfunc

func work
call rest
call rest
ret
endfunc

func rest
. x
. y
ret
endfunc

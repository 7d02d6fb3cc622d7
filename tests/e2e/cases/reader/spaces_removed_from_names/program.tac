func main
. res
call my helper, r es
.> res
?:= sk ip, 1
.> res
: skip
= res , 1 0
.> res
endfunc
func myhelper
ret 4 2
endfunc

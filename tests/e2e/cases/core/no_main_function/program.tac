Func main
. x
.> x
endfunc
func Main
.> x
endfunc
func mainx
endfunc

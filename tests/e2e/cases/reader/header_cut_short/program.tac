func f
endfunc
func main
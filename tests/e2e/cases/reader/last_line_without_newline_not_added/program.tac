func main
. x
.> x
func main
. a
. b
= a, 5
= b, 6
param a
param b
param 7
call show3
param 100
param 101
param 102
param 103
param 104
param 105
param 106
param 107
param 108
param 109
param 110
call show11
endfunc
func show3
.> $0
.> $1
.> $2
ret
endfunc
func show11
.> $10
.> $1
.> $0
+ $10, $10, $9
.> $10
ret
endfunc

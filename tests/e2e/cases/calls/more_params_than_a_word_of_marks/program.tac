func main
. i
. c
. r
. total
= i, 0
= total, 0
: again
>= c, i, 3000
?:= done, c
param i
param 1
param i
param 3
param i
param 5
param i
param 7
param i
param 9
param i
param 11
param i
param 13
param i
param 15
param i
param 17
param i
param 19
param i
param 21
param i
param 23
param i
param 25
param i
param 27
param i
param 29
param i
param 31
param i
param 33
param i
param 35
param i
param 37
param i
param 39
param i
param 41
param i
param 43
param i
param 45
param i
param 47
param i
param 49
param i
param 51
param i
param 53
param i
param 55
param i
param 57
param i
param 59
param i
param 61
param i
param 63
param i
param 65
param i
param 67
param i
param 69
call sum, r
+ total, total, r
+ i, i, 1
:= again
: done
.> total
param 0
param 1
param 2
param 3
param 4
param 5
param 6
param 7
param 8
param 9
param 10
param 11
param 12
param 13
param 14
param 15
param 16
param 17
param 18
param 19
param 20
param 21
param 22
param 23
param 24
param 25
param 26
param 27
param 28
param 29
param 30
param 31
param 32
param 33
param 34
param 35
param 36
param 37
param 38
param 39
param 40
param 41
param 42
param 43
param 44
param 45
param 46
param 47
param 48
param 49
param 50
param 51
param 52
param 53
param 54
param 55
param 56
param 57
param 58
param 59
param 60
param 61
param 62
param 63
call sum, r
.> r
endfunc
func sum
. s
= s, 0
+ s, s, $0
+ s, s, $1
+ s, s, $2
+ s, s, $3
+ s, s, $4
+ s, s, $5
+ s, s, $6
+ s, s, $7
+ s, s, $8
+ s, s, $9
+ s, s, $10
+ s, s, $11
+ s, s, $12
+ s, s, $13
+ s, s, $14
+ s, s, $15
+ s, s, $16
+ s, s, $17
+ s, s, $18
+ s, s, $19
+ s, s, $20
+ s, s, $21
+ s, s, $22
+ s, s, $23
+ s, s, $24
+ s, s, $25
+ s, s, $26
+ s, s, $27
+ s, s, $28
+ s, s, $29
+ s, s, $30
+ s, s, $31
+ s, s, $32
+ s, s, $33
+ s, s, $34
+ s, s, $35
+ s, s, $36
+ s, s, $37
+ s, s, $38
+ s, s, $39
+ s, s, $40
+ s, s, $41
+ s, s, $42
+ s, s, $43
+ s, s, $44
+ s, s, $45
+ s, s, $46
+ s, s, $47
+ s, s, $48
+ s, s, $49
+ s, s, $50
+ s, s, $51
+ s, s, $52
+ s, s, $53
+ s, s, $54
+ s, s, $55
+ s, s, $56
+ s, s, $57
+ s, s, $58
+ s, s, $59
+ s, s, $60
+ s, s, $61
+ s, s, $62
+ s, s, $63
+ s, s, $64
+ s, s, $65
+ s, s, $66
+ s, s, $67
+ s, s, $68
+ s, s, $69
ret s
endfunc

local n = io.read("*n")
local i = 0
while i < n do
  print(i)
  i = i + 1
end

local n = io.read("*n")
local i = 0
local s = 0
local t, c
while i < n do
  t = i * i
  t = t % 7
  if t < 3 then
    s = s + 1
  else
    s = s + t
  end
  i = i + 1
end
print(s)

local n = io.read("*n")
local v = {}
local i = 0
while i < n do
  v[i] = 0
  i = i + 1
end
local count = 0
local j
i = 2
while i < n do
  if v[i] == 0 then
    count = count + 1
    j = i * i
    while j < n do
      v[j] = 1
      j = j + i
    end
  end
  i = i + 1
end
print(count)

local n = io.read("*n")
local v = {}
local x = 12345
local i = 0
while i < n do
  x = x * 16807 % 2147483647
  v[i] = x % 100000
  i = i + 1
end
local m, j, a, b
i = 0
while i < n do
  m = n - 1 - i
  j = 0
  while j < m do
    a = v[j]
    b = v[j + 1]
    if a > b then
      v[j] = b
      v[j + 1] = a
    end
    j = j + 1
  end
  i = i + 1
end
local cs = 0
i = 0
while i < n do
  cs = (cs * 31 + v[i]) % 1000000007
  i = i + 1
end
print(cs)

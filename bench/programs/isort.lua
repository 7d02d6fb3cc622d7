-- Inserts n pseudo-random values below 1000 one by one into a sorted prefix, then
-- prints a checksum of the result.
local n = io.read("*n")
local v = {}
local x = 12345
local key, j
for i = 0, n - 1 do
  x = x * 16807 % 2147483647
  key = x % 1000
  j = i
  while j ~= 0 and v[j - 1] > key do
    v[j] = v[j - 1]
    j = j - 1
  end
  v[j] = key
end
local cs = 0
for i = 0, n - 1 do
  cs = (cs * 31 + v[i]) % 1000000007
end
print(cs)

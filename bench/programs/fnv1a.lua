-- Hashes the bytes of 0, 1, ..., n-1 (low byte first), as fnv1a.tac does.
local floor = math.floor
local n = io.read("*n")
local h = 2166136261
local i = 0
local j, x
while i < n do
  j = i
  while j ~= 0 do
    x = h + j % 256
    -- x * 16777619 exceeds a double's 2^53: multiply by 2^24 and by 403 apart, mod 2^32.
    h = ((x % 256) * 16777216 + x * 403) % 4294967296
    j = floor(j / 256)
  end
  i = i + 1
end
print(h)

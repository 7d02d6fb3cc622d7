-- The primes below n, each candidate tried by every divisor up to its square root.
local n = io.read("*n")
local count = 0
local d
for m = 2, n - 1 do
  d = 2
  while d * d <= m and m % d ~= 0 do
    d = d + 1
  end
  if d * d > m then
    count = count + 1
  end
end
print(count)

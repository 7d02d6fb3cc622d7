local n = io.read("*n")
local a = {}
local b = {}
local c = {}
local i, j, k, s
local m = n * n
i = 0
while i < m do
  a[i] = 0
  b[i] = 0
  c[i] = 0
  i = i + 1
end
i = 0
while i < n do
  j = 0
  while j < n do
    a[i * n + j] = (i + j) % 10
    b[i * n + j] = (i * j + 1) % 10
    j = j + 1
  end
  i = i + 1
end
i = 0
while i < n do
  j = 0
  while j < n do
    s = 0
    k = 0
    while k < n do
      s = s + a[i * n + k] * b[k * n + j]
      k = k + 1
    end
    c[i * n + j] = s
    j = j + 1
  end
  i = i + 1
end
s = 0
i = 0
while i < m do
  s = s + c[i]
  i = i + 1
end
print(s)

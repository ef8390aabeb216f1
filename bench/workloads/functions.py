a = 0
s = ""
while True:
    n = len(s)
    s = s[:n] + "ab" + s[n:]
    if len(s) > 40:
        s = ""
    f = "%.15g" % ((a + 1 + 2) / 3)
    a += 1
    if a == 200000:
        break

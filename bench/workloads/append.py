s = ""
a = 0
while True:
    s += "x"
    a = a + 1
    if a == 200000:
        break

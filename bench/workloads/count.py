a = 0
while True:
    a = a + 1
    if a == 1000000:
        break

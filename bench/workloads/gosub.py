def bump():
    global a
    a = a + 1


a = 0
while True:
    bump()
    if a == 200000:
        break

BEGIN {
    s = ""
    a = 0
    while (1) {
        s = s "x"
        a = a + 1
        if (a == 200000) break
    }
}

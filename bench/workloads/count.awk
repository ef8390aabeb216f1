BEGIN {
    a = 0
    while (1) {
        a = a + 1
        if (a == 1000000) break
    }
}

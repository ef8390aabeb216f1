function bump() {
    a = a + 1
}
BEGIN {
    a = 0
    while (1) {
        bump()
        if (a == 200000) break
    }
}

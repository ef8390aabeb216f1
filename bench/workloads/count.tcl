set a 0
while 1 {
    set a [expr {$a + 1}]
    if {$a == 1000000} break
}

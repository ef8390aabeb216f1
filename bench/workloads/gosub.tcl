proc bump {} {
    global a
    set a [expr {$a + 1}]
}
set a 0
while 1 {
    bump
    if {$a == 200000} break
}

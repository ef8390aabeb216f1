set s ""
set a 0
while 1 {
    append s x
    set a [expr {$a + 1}]
    if {$a == 200000} break
}

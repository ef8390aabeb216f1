# goto.vel's jump loop, written as a plain loop with a branch.
set a 0
while 1 {
    set a [expr {$a + 1}]
    if {$a == 200000} {
        break
    }
}

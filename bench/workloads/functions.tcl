set a 0
set s ""
while 1 {
    set n [string length $s]
    set s "[string range $s 0 [expr {$n - 1}]]ab[string range $s $n end]"
    if {[string length $s] > 40} {
        set s ""
    }
    set f [expr {double($a + 1 + 2) / 3}]
    incr a
    if {$a == 200000} break
}

# Item numbers i * 7919 mod 100003 come in scrambled order, all distinct.
set items {}
for {set i 1} {$i <= 100000} {incr i} {
    lappend items item[expr {$i * 7919 % 100003}]
}
# -unique with -nocase drops items that differ only in case.
set items [lsort -unique -nocase $items]

set walked 0
foreach item $items {
    incr walked
}

# Only the last eleven items contain item9999: each search reads the whole list.
set found 0
set at -1
for {set m 0} {$m < 5} {incr m} {
    set at [lsearch -nocase -glob $items *ITEM9999*]
    if {$at >= 0} {
        incr found
    }
}

if {$argc > 0} {
    puts "walked $walked found $found at $at"
}

my $a = 0;
while (1) {
    $a = $a + 1;
    last if $a == 1000000;
}

my $a = 0;
sub bump {
    $a = $a + 1;
}
while (1) {
    bump();
    last if $a == 200000;
}

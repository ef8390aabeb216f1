my $s = "";
my $a = 0;
while (1) {
    $s .= "x";
    $a = $a + 1;
    last if $a == 200000;
}

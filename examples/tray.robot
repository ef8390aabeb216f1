# Let two ticks pass, take a break from the menu, reset, and quit.
wait 2100
menu "Break"
menu "Reset"
menu "Quit"

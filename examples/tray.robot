# Let two ticks pass (seconds, so still 25 whole minutes to go), hide and show the bar,
# take a break from the menu, reset, and quit.
wait 2100
click Hide
click Hide
menu "Break"
menu "Reset"
menu "Quit"

# Shout and reverse a text, count its words, then let the library's timer tick three
# times before quitting.
type Text "hello extension world"
click Shout
click Reverse
click Count
click Start
wait 1500
click Quit

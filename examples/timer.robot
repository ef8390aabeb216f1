# Wait one second, hear the chime, close the box, then close the window.
type Seconds "1"
click Start
answer 1
close

# Pick touch with an argument, copy its command line, and put a shortcut to it on the
# desktop (the run's own Desktop folder).
choose Program "/usr/bin/touch"
type Arguments "started.txt"
click Copy
click Shortcut
folder "."
click Quit

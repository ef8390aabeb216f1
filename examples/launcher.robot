# Pick touch with an argument, start it and wait for it, copy its command line, and put a
# launcher for it on the desktop (the run's own Desktop folder).
choose Program "/usr/bin/touch"
type Arguments "started.txt"
click Start
click Copy
click Shortcut
folder "."
click Quit

# Pick a file made for the run, rename it, and try a name that is taken.
click Browse
file "report-draft.txt"
type NewName "report-final.txt"
click Rename
click Quit

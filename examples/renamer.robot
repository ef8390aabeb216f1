# Pick report-draft.txt, which the run makes beside it (see the README), and rename it.
click Browse
file "report-draft.txt"
type NewName "report-final.txt"
click Rename
click Quit

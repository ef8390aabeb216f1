# Pick report-draft.txt, which the run makes beside it (see the README): its name comes
# pre-filled, so renaming at once is refused; then type the new name and rename it.
click Browse
file "report-draft.txt"
click Rename
answer 1
type NewName "report-final.txt"
click Rename
click Quit

# Keep two notes, clear the field and read the first one back, then have the server save
# them to notes.txt and quit.
type Name "Colour"
type Text "Green"
click Keep
type Name "Fruit"
type Text "Plum"
click Keep
type Text ""
type Name "Colour"
click Read
answer 1
click Save
click Quit

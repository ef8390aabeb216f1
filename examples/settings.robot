# Fill in the form, save it, and close the window.
type Name "Ada Lovelace"
choose Colour "Green"
click Quiet
click Save
snap "settings.png"
close

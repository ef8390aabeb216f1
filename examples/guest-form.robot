# The form's plan when fill-form.vel starts it: the typing and the click come from
# fill-form.vel through the window; the plan only closes the box Sign shows.
answer 1

# Close the box that shows what the form got.
answer 1

# Doxygen reads the headers' plain // comments as documentation comments.
s|^\([[:space:]]*\)// |\1/// |

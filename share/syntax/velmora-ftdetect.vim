" Velmora scripts: *.vel, or a first line that runs velmora.
au BufRead,BufNewFile *.vel setfiletype velmora
au BufRead,BufNewFile * if getline(1) =~# '^#!.*\<velmora\>' | setfiletype velmora | endif

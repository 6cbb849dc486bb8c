# Writes, afresh into TARGET, the sources of a help file of 300 pages, each
# listed in its index: a listing of the compiled file runs over many pages.
#   cmake -DTARGET=<dir> -P write_many_pages_help.cmake
file(REMOVE_RECURSE ${TARGET})
set(project "[OPTIONS]\nCompiled file=many.chm\nTitle=Many\nDefault topic=p0.htm\nIndex file=index.hhk\n[FILES]\n")
set(index "<HTML><BODY><UL>\n")
foreach(i RANGE 299)
  file(WRITE ${TARGET}/p${i}.htm "<HTML><BODY><P>Page ${i}</P></BODY></HTML>\n")
  string(APPEND project "p${i}.htm\n")
  string(APPEND index "<LI> <OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"P${i}\"><param name=\"Local\" value=\"p${i}.htm\"></OBJECT>\n")
endforeach()
file(WRITE ${TARGET}/many.hhp "${project}")
file(WRITE ${TARGET}/index.hhk "${index}</UL></BODY></HTML>\n")

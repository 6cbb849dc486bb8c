# Copies the sample library afresh into TARGET, for a build of the copy:
#   cmake -DSOURCE=<samples/SampleLib> -DTARGET=<dir> -P copy_sample_project.cmake
# The copy gets a small master topic file when the sample has none.
file(REMOVE_RECURSE ${TARGET})
file(COPY ${SOURCE}/ DESTINATION ${TARGET})
if(NOT EXISTS ${TARGET}/SampleLib.topics)
  file(WRITE ${TARGET}/SampleLib.topics
       "<QSHelpSource>\n  <Topic ID=\"IDH_SampleLib\" Title=\"Sample Library\" K=\"Sample library\">\n"
       "    <P>The sample library.</P>\n  </Topic>\n</QSHelpSource>\n")
endif()
# Beside it, the project with a unit file that does not exist.
file(READ ${TARGET}/SampleLib.Q4RProject project)
string(REPLACE "<File>SmplShapes.pas</File>" "<File>SmplShapes.pas</File>\n            <File>Missing.pas</File>"
       project "${project}")
file(WRITE ${TARGET}/Missing.Q4RProject "${project}")
# And the project with a unit the others use left out of its list: the build
# parses it as a dependency, outside the project.
string(REPLACE "<File>SmplBase.pas</File>" "" project "${project}")
string(REPLACE "<File>Missing.pas</File>" "" project "${project}")
file(WRITE ${TARGET}/Unlisted.Q4RProject "${project}")
# And, in a folder of its own, a project that lists no unit at all.
file(WRITE ${TARGET}/nounits/NoUnits.Q4RProject
     "<!DOCTYPE VessaroProject_1_0>\n<VessaroProject_1_0 Name=\"NoUnits\">\n"
     "   <Outputs Default=\"HTML\">\n      <Output Name=\"HTML\" Engine=\"PlainHTML\"/>\n   </Outputs>\n"
     "</VessaroProject_1_0>\n")
# And the project cut at the end of its 32nd line, as a copy stopped short
# leaves it.
file(READ ${TARGET}/SampleLib.Q4RProject project)
set(cut 0)
foreach(line RANGE 1 32)
  string(SUBSTRING "${project}" ${cut} -1 rest)
  string(FIND "${rest}" "\n" end)
  math(EXPR cut "${cut} + ${end} + 1")
endforeach()
string(SUBSTRING "${project}" 0 ${cut} project)
file(WRITE ${TARGET}/Cut.Q4RProject "${project}")
# And, in a folder of its own, the sample with two unit-doc files: the one of
# SmplCanvas names an overload its unit does not have, the one of the later
# SmplGroups does not parse.
file(COPY ${SOURCE}/ DESTINATION ${TARGET}/unitdocs)
file(WRITE ${TARGET}/unitdocs/UnitDocs/SmplCanvas.UnitDoc
     "<!DOCTYPE QSUnitDoc>\n<QSUnitDoc ExplicitSummary=\"true\">\n   <Classes>\n"
     "      <Class Name=\"TSmplCanvas\">\n         <Methods>\n"
     "            <Method Name=\"Draw\" Params=\"TNothing\">\n               <Summary></Summary>\n"
     "            </Method>\n         </Methods>\n         <Desc>See <See Method=\"Draw\"/>.</Desc>\n"
     "      </Class>\n   </Classes>\n</QSUnitDoc>\n")
file(WRITE ${TARGET}/unitdocs/UnitDocs/SmplGroups.UnitDoc
     "<!DOCTYPE QSUnitDoc>\n<QSUnitDoc ExplicitSummary=\"true\">\n"
     "   <Summary>See <See Method=\"Join\">Join</See>.</Summary>\n</QSUnitDoc>\n")

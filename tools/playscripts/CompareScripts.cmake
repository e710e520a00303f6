# Writes the scripts afresh into OUT and compares each with its committed
# copy in COMMITTED.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${TOOL} ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "playscripts failed: ${status}")
endif()
file(GLOB written RELATIVE ${OUT} ${OUT}/*.txt)
if(NOT written)
  message(FATAL_ERROR "playscripts wrote nothing into ${OUT}")
endif()
foreach(name ${written})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${COMMITTED}/${name}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "desktop/scripts/${name} is not what playscripts writes now; "
                        "regenerate it: build/tools/playscripts/playscripts desktop/scripts")
  endif()
endforeach()

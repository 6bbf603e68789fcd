# Run as `cmake -DLIBRARY=<module> -P check_exports.cmake`. Fails unless the module's dynamic
# symbol table defines exactly the nine engine exports: a plug-in exports nothing else.
if(NOT DEFINED LIBRARY)
  message(FATAL_ERROR "usage: cmake -DLIBRARY=<module> -P check_exports.cmake")
endif()
execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE table
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
# Each line of nm ends with the symbol's name.
string(REGEX MATCHALL "[^\n]+" lines "${table}")
set(found)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* " "" symbol "${line}")
  list(APPEND found ${symbol})
endforeach()
list(SORT found)
set(expected BavoltaDebug BavoltaDebugCount BavoltaFinalize BavoltaGetFirstVersion
             BavoltaGetLastVersion BavoltaGetName BavoltaInitialize BavoltaThink BavoltaUndo)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "exports of ${LIBRARY}: ${found}\nexpected: ${expected}")
endif()

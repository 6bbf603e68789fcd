# Fails unless the module LIBRARY defines exactly the nine engine exports in its dynamic table.
execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE table RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n ]+\n" names "${table}")
list(TRANSFORM names STRIP)
list(SORT names)
set(expected BavoltaDebug BavoltaDebugCount BavoltaFinalize BavoltaGetFirstVersion
             BavoltaGetLastVersion BavoltaGetName BavoltaInitialize BavoltaThink BavoltaUndo)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "exports of ${LIBRARY}: ${names}")
endif()

# Runs the generator into the build folder and fails when its output differs from the
# committed source (the tables were edited by hand, or the generator changed without
# regenerating them).
execute_process(COMMAND "${GENERATOR}" "${OUTPUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The filter table generator failed (${result}).")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUTPUT}" "${COMMITTED}" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${COMMITTED} differs from the generator's output ${OUTPUT}; "
                        "rebuild the target regenerate-oversampling-filters.")
endif()

# Runs the picture generator into the build folder and fails when any PNG it writes
# differs from the committed one, or when a committed PNG is no longer generated.
file(REMOVE_RECURSE "${OUTPUT}")
execute_process(COMMAND "${GENERATOR}" "${OUTPUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The picture generator failed (${result}).")
endif()

file(GLOB generated RELATIVE "${OUTPUT}" "${OUTPUT}/*.png")
file(GLOB committed RELATIVE "${COMMITTED}" "${COMMITTED}/*.png")
list(SORT generated)
list(SORT committed)
if(NOT generated STREQUAL committed)
    message(FATAL_ERROR "Generated pictures (${generated}) and committed pictures (${committed}) differ in names.")
endif()

foreach(name IN LISTS generated)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUTPUT}/${name}" "${COMMITTED}/${name}"
        RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "${COMMITTED}/${name} differs from the generator's output; "
                            "rebuild the target regenerate-resource-images.")
    endif()
endforeach()

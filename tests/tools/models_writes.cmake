# Runs gearshift-models twice into OUT and checks that both runs wrote exactly the files
# committed in MODELS, byte for byte:
#   cmake -DMODELS_TOOL=gearshift-models -DOUT=dir -DMODELS=content/models -P models_writes.cmake
file(GLOB committed RELATIVE "${MODELS}" "${MODELS}/*.gltf")
foreach(run 1 2)
    file(REMOVE_RECURSE "${OUT}/${run}")
    execute_process(COMMAND "${MODELS_TOOL}" "${OUT}/${run}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gearshift-models exited with ${status}")
    endif()
    file(GLOB written RELATIVE "${OUT}/${run}" "${OUT}/${run}/*.gltf")
    if(NOT written STREQUAL committed)
        message(FATAL_ERROR "run ${run} wrote [${written}] but ${MODELS} holds [${committed}]")
    endif()
    foreach(model ${committed})
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${run}/${model}"
            "${MODELS}/${model}" RESULT_VARIABLE differ)
        if(differ)
            message(FATAL_ERROR "run ${run}: ${model} differs from ${MODELS}/${model}; "
                "regenerate with: cmake --build --preset default --target models")
        endif()
    endforeach()
endforeach()

# Runs gearshift-sfx twice for two clips into OUT and checks that both runs wrote the bytes
# committed in SOUNDS:  cmake -DSFX=gearshift-sfx -DOUT=dir -DSOUNDS=content/sounds -P sfx_writes.cmake
foreach(run 1 2)
    file(REMOVE_RECURSE "${OUT}/${run}")
    execute_process(COMMAND "${SFX}" "${OUT}/${run}" Click Engine RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gearshift-sfx exited with ${status}")
    endif()
    foreach(clip Click Engine)
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${run}/${clip}.wav"
            "${SOUNDS}/${clip}.wav" RESULT_VARIABLE differ)
        if(differ)
            message(FATAL_ERROR "run ${run}: ${clip}.wav differs from ${SOUNDS}/${clip}.wav")
        endif()
    endforeach()
endforeach()

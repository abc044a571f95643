# Our own code builds with warnings as errors under gcc and clang; third-party headers come in
# as SYSTEM includes.
add_library(gs_warnings INTERFACE)
target_compile_options(gs_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Werror
    -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wnull-dereference -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports false positives from deep inlining of the standard library.
    target_compile_options(gs_warnings INTERFACE
        -Wno-array-bounds -Wno-stringop-overflow -Wno-maybe-uninitialized)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # GCC-only attributes (the benchmarks' [[gnu::optimize]]) are ignored by clang; GCC still
    # reports attributes it does not know.
    target_compile_options(gs_warnings INTERFACE -Wno-unknown-attributes)
endif()

if(GS_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build (preset fuzz, clang only): every object is instrumented for libFuzzer's
# coverage and checked by the sanitizers; the fuzz targets themselves link libFuzzer's main.
option(GS_FUZZ "Build the libFuzzer targets under tests/fuzz" OFF)
if(GS_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "GS_FUZZ needs clang (libFuzzer); configure with preset fuzz")
    endif()
    # Clang 14 cannot emit UBSan's indirect-call type check in instrumented coroutines ("cannot
    # represent a difference across sections"), so that one check is left out here.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
        -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

# Our own code builds with warnings as errors; third-party headers come in as SYSTEM includes.
add_library(gs_warnings INTERFACE)
target_compile_options(gs_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Werror
    -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wnull-dereference -Wimplicit-fallthrough
    # GCC 12 reports false positives from deep inlining of the standard library.
    -Wno-array-bounds -Wno-stringop-overflow -Wno-maybe-uninitialized)

if(GS_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

# Each layer sees only the folders of src/ it may use. An include root is a directory in the
# build tree holding links to those folders, so includes stay written as "platform/x.h" and a
# header of any other folder is simply not found.

# The game's folders: every .cpp under them is game code, seeing only platform/ and each other.
set(GS_GAME_FOLDERS flow vehicles combat enemies story ads promo props)

# gs_include_root(NAME FOLDER...): the INTERFACE target gs_root_NAME, whose include path is a
# directory with a link to each of src/FOLDER. Links to folders that do not exist yet are kept,
# so a new game folder is seen as soon as it is created.
function(gs_include_root name)
    set(root "${PROJECT_BINARY_DIR}/include/${name}")
    file(MAKE_DIRECTORY "${root}")
    file(GLOB stale LIST_DIRECTORIES true "${root}/*")
    if(stale)
        file(REMOVE ${stale})
    endif()
    foreach(folder ${ARGN})
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
    endforeach()
    add_library(gs_root_${name} INTERFACE)
    target_include_directories(gs_root_${name} INTERFACE "${root}")
endfunction()

gs_include_root(platform platform)
gs_include_root(game platform ${GS_GAME_FOLDERS})
gs_include_root(runtime platform runtime)
gs_include_root(services platform services)
gs_include_root(render platform render)
# The executables' own code puts the layers together and sees all of them but the game.
gs_include_root(app platform runtime services render app)

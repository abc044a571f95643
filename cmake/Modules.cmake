# gs_layer(NAME ROOT SOURCES... [LINKS DEPS...]): an object library of SOURCES that sees the
# include root gs_root_ROOT and whatever DEPS bring. Object libraries keep every object file in
# the executables, so self-registering components are never dropped.
function(gs_layer name root)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LINKS")
    set(sources ${arg_UNPARSED_ARGUMENTS})
    if(sources)
        add_library(${name} OBJECT ${sources})
        target_link_libraries(${name} PUBLIC gs_root_${root} ${arg_LINKS} PRIVATE gs_warnings)
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE gs_root_${root} ${arg_LINKS})
    endif()
endfunction()

# gs_module(NAME DIR ROOT [DEPS ...]): a layer from every .cpp under DIR. Files are globbed so
# that new behaviour files need no edit here.
function(gs_module name dir root)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    gs_layer(${name} ${root} ${sources} LINKS ${ARGN})
endfunction()

# gs_link_whole(TARGET LIB ...): links the object libraries of the game directly, each once,
# so that components, static values and scenario steps that register themselves are kept.
function(gs_link_whole target)
    target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# gs_test_dir(NAME DIR LIBS... [PROPERTIES PROP VALUE...]): one GoogleTest executable from every
# .cpp under DIR, seeing tests/ and the include roots of LIBS; PROPERTIES are added to each of
# its tests (a RESOURCE_LOCK, for example).
function(gs_test_dir name dir)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PROPERTIES")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE gs_warnings GTest::gtest GTest::gmock GTest::gtest_main)
    gs_link_whole(${name} ${arg_UNPARSED_ARGUMENTS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        GS_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GS_BINARY_DIR="${PROJECT_BINARY_DIR}")
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300 ${arg_PROPERTIES})
endfunction()

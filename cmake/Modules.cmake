# gs_module(NAME DIR [DEPS ...]): an object library from every .cpp under DIR.
# Files are globbed so that new behaviour files need no edit here. Object libraries keep
# every object file in the executables, so self-registering components are never dropped.
function(gs_module name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(sources)
        add_library(${name} OBJECT ${sources})
    else()
        add_library(${name} INTERFACE)
    endif()
    get_target_property(kind ${name} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARGN})
    else()
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE gs_warnings)
    endif()
endfunction()

# gs_link_whole(TARGET LIB ...): links the object libraries of the game directly, each once,
# so that components, static values and scenario steps that register themselves are kept.
function(gs_link_whole target)
    target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# gs_test_dir(NAME DIR LIBS... [PROPERTIES PROP VALUE...]): one GoogleTest executable from every
# .cpp under DIR; PROPERTIES are added to each of its tests (a RESOURCE_LOCK, for example).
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
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${arg_PROPERTIES})
endfunction()

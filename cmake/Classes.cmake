# Enters the classes that a plug-in or a program serves into the installed class table, so that
# they are found without registration. Each argument is "{class identifier} Program.Identifier",
# which the class's description may follow after a blank.
# With TESTS_ONLY the entries stay in the build tree.
function(tessara_classes target)
    cmake_parse_arguments(arg "TESTS_ONLY" "" "" ${ARGN})
    set(folder ${PROJECT_BINARY_DIR}/${TESSARA_LIB_DIR})
    set(table ${folder}/classes/${target}.classes)
    set(kind "$<IF:$<STREQUAL:$<TARGET_PROPERTY:${target},TYPE>,EXECUTABLE>,Program,Library>")
    set(file "$<PATH:RELATIVE_PATH,$<TARGET_FILE:${target}>,${folder}>")
    list(JOIN arg_UNPARSED_ARGUMENTS "\n" classes)
    file(GENERATE OUTPUT ${table} CONTENT "${kind}\n${file}\n${classes}\n")
    if(NOT arg_TESTS_ONLY)
        install(FILES ${table} DESTINATION ${TESSARA_LIB_DIR}/classes)
    endif()
endfunction()

# A plug-in of the folder's Exports.cpp, or a program of its Main.cpp, that only tests and
# benchmarks use. KIND is PLUGIN or PROGRAM; CLASSES are as for tessara_classes.
function(tessara_test_server name kind)
    cmake_parse_arguments(arg "" "" "CLASSES" ${ARGN})
    if(kind STREQUAL PLUGIN)
        add_library(${name} MODULE Exports.cpp)
    else()
        add_executable(${name} Main.cpp)
    endif()
    _tessara_configure(${name} ${arg_UNPARSED_ARGUMENTS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    set_target_properties(${name} PROPERTIES PREFIX ""
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    tessara_classes(${name} TESTS_ONLY ${arg_CLASSES})
endfunction()

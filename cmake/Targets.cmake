# One call declares a folder. Its sources are the .cpp and .qrc files in it and in those of its
# subfolders that have no CMakeLists.txt of their own. The calls take
#   LINK     the libraries that it uses;
#   NEEDS    the plug-ins and programs that it loads or starts at run time;
#   MODEL    (libraries, plug-ins, programs, benchmarks) it does not use Qt Widgets.

# Adds every folder below `root` that has a CMakeLists.txt.
function(tessara_add_folders root)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

function(_tessara_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.qrc)
    file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CMakeLists.txt)
    list(REMOVE_ITEM lists CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        list(FILTER sources EXCLUDE REGEX "^${folder}/")
    endforeach()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

set(_tessara_empty ${PROJECT_BINARY_DIR}/Empty.cpp)
file(CONFIGURE OUTPUT ${_tessara_empty} CONTENT "")

# The precompiled header comes in three sizes: model, widgets and tests.
function(_tessara_precompiled size)
    add_library(pch_${size} OBJECT ${_tessara_empty})
    target_link_libraries(pch_${size} PRIVATE ${ARGN})
    target_include_directories(pch_${size} PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
    target_precompile_headers(pch_${size} PRIVATE <Precompiled.h>)
endfunction()

# GoogleTest comes as static archives. Its state must exist once, however many libraries use it.
add_library(test_gmock SHARED ${_tessara_empty})
target_link_libraries(test_gmock PRIVATE
    -Wl,--whole-archive $<TARGET_FILE:GTest::gmock> $<TARGET_FILE:GTest::gtest> -Wl,--no-whole-archive)
set_target_properties(test_gmock PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)

_tessara_precompiled(model Qt6::Core)
_tessara_precompiled(widgets Qt6::Widgets)
_tessara_precompiled(tests Qt6::Widgets Qt6::Test test_gmock)

function(_tessara_configure target)
    cmake_parse_arguments(arg "MODEL;TESTS" "" "LINK;NEEDS" ${ARGN})
    if(arg_TESTS)
        set(size tests)
        list(APPEND arg_LINK Qt6::Widgets Qt6::Test test_gmock)
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/tests)
        target_compile_options(${target} PRIVATE -O0)
    elseif(arg_MODEL)
        set(size model)
        list(APPEND arg_LINK Qt6::Core)
    else()
        set(size widgets)
        list(APPEND arg_LINK Qt6::Widgets)
    endif()
    target_link_libraries(${target} PUBLIC ${arg_LINK})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
    target_precompile_headers(${target} REUSE_FROM pch_${size})
    get_target_property(resources ${target} SOURCES)
    if(resources MATCHES "\\.qrc")
        set_target_properties(${target} PROPERTIES AUTORCC ON)
    endif()
    if(arg_NEEDS)
        add_dependencies(${target} ${arg_NEEDS})
    endif()
endfunction()
target_compile_options(pch_tests PRIVATE -O0)

function(_tessara_output_name target output)
    set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${output})
    install(TARGETS ${target} LIBRARY DESTINATION ${TESSARA_LIB_DIR})
endfunction()

# A shared library of the folder's sources, without its Main.cpp and Exports.cpp.
function(tessara_library name)
    _tessara_sources(sources)
    list(REMOVE_ITEM sources Main.cpp Exports.cpp)
    add_library(${name} SHARED ${sources})
    _tessara_configure(${name} ${ARGN})
    _tessara_output_name(${name} libtessara_${name})
endfunction()

# A program of the folder's Main.cpp.
function(tessara_program name)
    add_executable(${name} Main.cpp)
    _tessara_configure(${name} ${ARGN})
    install(TARGETS ${name} RUNTIME DESTINATION bin)
endfunction()

# A library loaded at run time, <name>.so, of the folder's Exports.cpp.
function(tessara_plugin name)
    add_library(${name} MODULE Exports.cpp)
    _tessara_configure(${name} ${ARGN})
    _tessara_output_name(${name} ${name})
endfunction()

# Copies FILES into the data folder, or its subfolder INTO, and installs them.
function(tessara_data)
    cmake_parse_arguments(arg "" "INTO" "FILES" ${ARGN})
    foreach(file IN LISTS arg_FILES)
        cmake_path(GET file FILENAME name)
        configure_file(${file} ${PROJECT_BINARY_DIR}/${TESSARA_DATA_DIR}/${arg_INTO}/${name} COPYONLY)
    endforeach()
    install(FILES ${arg_FILES} DESTINATION ${TESSARA_DATA_DIR}/${arg_INTO})
endfunction()

# A library that only tests and benchmarks use.
function(tessara_test_library name)
    _tessara_sources(sources)
    add_library(${name} SHARED ${sources})
    _tessara_configure(${name} TESTS ${ARGN})
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
endfunction()

# The test program tests/<name>_tests. CTest runs it in SHARDS processes; with X11 its windows are
# on a private X server instead of off screen.
function(tessara_test name)
    cmake_parse_arguments(arg "X11" "SHARDS" "" ${ARGN})
    if(NOT arg_SHARDS)
        set(arg_SHARDS 1)
    endif()
    _tessara_sources(sources)
    set(target ${name}_tests)
    add_executable(${target} ${sources})
    _tessara_configure(${target} TESTS ${arg_UNPARSED_ARGUMENTS})
    if(arg_X11)
        target_link_libraries(${target} PRIVATE test_main_x11)
    else()
        target_link_libraries(${target} PRIVATE test_main)
    endif()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    foreach(shard RANGE 1 ${arg_SHARDS})
        math(EXPR index "${shard} - 1")
        add_test(NAME ${name}.${shard} COMMAND ${target} --gtest_brief=1)
        set_tests_properties(${name}.${shard} PROPERTIES TIMEOUT 600
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()

# The benchmark program bench/<name>_bench; with X11 on a private X server instead of off screen.
add_custom_target(benchmarks)
function(tessara_benchmark name)
    cmake_parse_arguments(arg "X11" "" "" ${ARGN})
    _tessara_sources(sources)
    set(target ${name}_bench)
    add_executable(${target} ${sources})
    _tessara_configure(${target} ${arg_UNPARSED_ARGUMENTS})
    if(arg_X11)
        target_link_libraries(${target} PRIVATE bench_main_x11)
    else()
        target_link_libraries(${target} PRIVATE bench_main)
    endif()
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
    add_dependencies(benchmarks ${target})
endfunction()

# The fuzz entry fuzz/<name>_fuzz, built by the fuzz preset. Every other build makes it
# tests/<name>_seeds instead, which CTest runs once over the entry's seeds in corpus/, so that an
# entry cannot stop compiling unseen.
add_custom_target(fuzzers)
function(tessara_fuzzer name)
    _tessara_sources(sources)
    if(TESSARA_FUZZ)
        set(target ${name}_fuzz)
        add_executable(${target} ${sources})
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
        set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
        add_dependencies(fuzzers ${target})
    else()
        set(target ${name}_seeds)
        add_executable(${target} ${sources} ${PROJECT_SOURCE_DIR}/fuzz/support/SeedRunner.cpp)
        set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
        add_test(NAME fuzz_seeds.${name} COMMAND ${target} ${CMAKE_CURRENT_SOURCE_DIR}/corpus)
        set_tests_properties(fuzz_seeds.${name} PROPERTIES TIMEOUT 300
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
    _tessara_configure(${target} MODEL ${ARGN})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
endfunction()

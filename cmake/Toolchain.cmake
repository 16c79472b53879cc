# Compiler settings, output folders and the packages that everything may use.

option(TESSARA_SANITIZE "Check addresses and undefined behaviour at run time" OFF)
option(TESSARA_FUZZ "Build the fuzz entries in place of tests and benchmarks" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# A build tree has the layout of an installation, so programs find their files the same way.
set(TESSARA_LIB_DIR lib/tessara)
set(TESSARA_DATA_DIR share/tessara)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${TESSARA_LIB_DIR})
set(CMAKE_INSTALL_RPATH $ORIGIN $ORIGIN/../${TESSARA_LIB_DIR})

# Programs are compiled like libraries (-fPIC), so that both share a precompiled header.
add_compile_options(-fPIC -fno-semantic-interposition
    -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-sign-compare)
add_compile_definitions(QT_NO_KEYWORDS)
include_directories(${PROJECT_SOURCE_DIR}/src)

if(TESSARA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
else()
    add_link_options(-Wl,--no-undefined)
endif()
# A library's calls and vtables bind to its own functions when it is built, not at every start.
add_link_options(-Wl,-Bsymbolic-functions)
if(TESSARA_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_DEPEND=1 CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${CCACHE})
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()
find_program(MOLD mold)
if(MOLD AND NOT TESSARA_SANITIZE)
    add_link_options(-fuse-ld=mold)
endif()

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Network PrintSupport Sql Svg Test Widgets)
find_package(pugixml REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Qt6Keychain REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# Qt Test adds definitions that name each folder, which would rule out one precompiled header.
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

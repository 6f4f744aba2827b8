# One library target per source folder. Each target sees only its own headers and
# those of the targets it links, so an include that crosses the layering the wrong
# way fails to compile instead of waiting for review.

function(skirmish_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wshadow -Wnon-virtual-dtor)
  # GCC 12 at -O3 warns of overlapping copies inside std::string concatenation that cannot
  # happen (its bug 105651); the warning stays on for other compilers.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  # A unity build includes each source file into a generated one, and GCC then takes a class
  # defined in the source file for a class of a header: it warns of every member whose type is
  # in the file's anonymous namespace (a private Impl's, a coroutine frame's), though the class
  # is still seen by that one object file only.
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# In debug builds (dev, asan, tsan) the standard headers most files include are parsed once per
# build instead of once per file: every library reuses the precompiled headers of skirmish_pch,
# every test suite those of skirmish_test_pch (the same and GoogleTest's, which cost more than
# most test files). GCC skips a precompiled header built under other definitions that touch its
# headers and reads them as text: slower, not wrong, so that stays a warning (and every file
# defines _REENTRANT, which SDL's flags add to what links it, so that none is skipped). A file
# with optimisation flags of its own sets SKIP_PRECOMPILE_HEADERS: GCC can crash on a debug
# header there. Optimised builds read the headers as text (GCC 12 at -O3 then reports its false
# overflow warnings inside the standard headers), and so does clang, which builds the fuzzers.
set(SKIRMISH_PCH_HEADERS <algorithm> <array> <cassert> <cmath> <cstdint> <functional> <memory>
                         <optional> <string> <string_view> <utility> <vector>)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(SKIRMISH_PCH ON)
else()
  set(SKIRMISH_PCH OFF)
endif()

# skirmish_pch_host(<target> HEADERS <headers...> [LINKS <targets...>]): a target that only
# precompiles HEADERS (with the include paths and definitions of LINKS) for others to reuse.
function(skirmish_pch_host target)
  cmake_parse_arguments(ARG "" "" "HEADERS;LINKS" ${ARGN})
  if(NOT SKIRMISH_PCH)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/pch/${target}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Precompiles the headers of ${target}.\n")
  add_library(${target} OBJECT ${source})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS})
  target_precompile_headers(${target} PRIVATE ${ARG_HEADERS})
  skirmish_warnings(${target})
endfunction()

# skirmish_reuse_pch(<target> <host>): <target> compiles with the headers <host> precompiled.
function(skirmish_reuse_pch target host)
  if(SKIRMISH_PCH)
    target_precompile_headers(${target} REUSE_FROM ${host})
    target_compile_options(${target} PRIVATE -Wno-error=invalid-pch)
  endif()
endfunction()

# skirmish_library(<target> FOLDER <path from the source root>
#                  SOURCES <files...> [PUBLIC_LINKS <targets...>] [PRIVATE_LINKS <targets...>])
# Headers are included by their path from the source root ("engine/core/Node.h").
function(skirmish_library target)
  cmake_parse_arguments(ARG "" "FOLDER" "SOURCES;PUBLIC_LINKS;PRIVATE_LINKS" ${ARGN})
  set(include_root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(link_parent ${include_root}/${ARG_FOLDER} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  if(NOT EXISTS ${include_root}/${ARG_FOLDER})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${ARG_FOLDER} ${include_root}/${ARG_FOLDER} SYMBOLIC)
  endif()

  if(ARG_SOURCES)
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${include_root})
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
    skirmish_reuse_pch(${target} skirmish_pch)
    skirmish_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${include_root})
    target_link_libraries(${target} INTERFACE ${ARG_PUBLIC_LINKS})
  endif()
endfunction()

# skirmish_test(<target> SOURCES <files...> LINKS <targets...> [GRAPHICS])
# GRAPHICS: the tests open a GL context (see tests/support/KeepGraphicsDriversLoaded.cpp).
function(skirmish_test target)
  cmake_parse_arguments(ARG "GRAPHICS" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  if(ARG_GRAPHICS)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/KeepGraphicsDriversLoaded.cpp)
    target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  skirmish_reuse_pch(${target} skirmish_test_pch)
  skirmish_warnings(${target})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${target}."
                       PROPERTIES ENVIRONMENT "SKIRMISH_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
endfunction()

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
  skirmish_warnings(${target})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${target}."
                       PROPERTIES ENVIRONMENT "SKIRMISH_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
endfunction()

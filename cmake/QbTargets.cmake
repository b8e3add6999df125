# Helpers that turn a source folder into a library, a test executable or a benchmark.

# -Wrestrict is off: GCC 12 reports false positives inside std::string at -O2.
set(QB_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wno-restrict)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(QB_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)  # the fuzz tree: GCC's -Wshadow=local is unknown
endif()

function(qb_target_defaults target)
  target_compile_options(${target} PRIVATE ${QB_WARNINGS})
  if(QB_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(QB_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz tree instruments every library for coverage; fuzz/ links the harnesses with the fuzzer's main.
if(QB_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QB_BUILD_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# qb_library(NAME DIR [EXCLUDE regex] [DEPS targets...])
# Builds every .cpp below DIR (except paths matching EXCLUDE) into library NAME.
function(qb_library name dir)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  qb_target_defaults(${name})
endfunction()

# qb_tests(NAME DIR DEPS...): one GoogleTest executable for every .cpp below DIR.
function(qb_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} qb_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  qb_target_defaults(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
      "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;QB_SOURCE_DIR=${PROJECT_SOURCE_DIR};QB_BUILD_DIR=${PROJECT_BINARY_DIR};QB_SHARED_DIR=${PROJECT_SOURCE_DIR}/../shared")
endfunction()

# qb_bench(NAME SOURCE DEPS...): one Google Benchmark executable.
function(qb_bench name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE QB_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  qb_target_defaults(${name})
endfunction()

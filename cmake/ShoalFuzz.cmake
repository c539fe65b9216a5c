# shoal_fuzz_harness(name SOURCES ... DEPS ... MAX_LEN bytes [TIMEOUT seconds]): one fuzz harness,
# a source file that defines LLVMFuzzerTestOneInput, with its seed corpus in fuzz/corpus/<name>/.
# TIMEOUT (25 s by default) is the longest one input may take: a harness whose inputs may be
# megabytes sets it low enough that a cost growing faster than the input shows as a finding.
#
# With SHOAL_FUZZ (the "fuzz" preset, clang) it becomes the libFuzzer program fuzz_<name>, listed
# with its input size limit in the manifest that ./shoal fuzz reads. In every other build it
# becomes fuzz_<name>_replay, a test that runs the seed corpus through the same code under the
# build's sanitizers, so a harness that stops compiling or a seed that crashes shows in ./shoal test.
set(SHOAL_FUZZ_MANIFEST ${PROJECT_BINARY_DIR}/fuzz/harnesses.txt)
set(SHOAL_FUZZ_CORPORA ${PROJECT_SOURCE_DIR}/fuzz/corpus)

function(shoal_fuzz_harness name)
  cmake_parse_arguments(ARG "" "MAX_LEN;TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 25)
  endif()
  if(NOT ARG_MAX_LEN)
    message(FATAL_ERROR "shoal_fuzz_harness(${name}) needs MAX_LEN")
  endif()
  if(SHOAL_FUZZ)
    set(target fuzz_${name})
    add_executable(${target} ${ARG_SOURCES})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    add_dependencies(shoal_fuzzers ${target})
    file(APPEND ${SHOAL_FUZZ_MANIFEST} "${name} ${ARG_MAX_LEN} ${ARG_TIMEOUT}\n")
  else()
    set(target fuzz_${name}_replay)
    add_executable(${target} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/support/ReplayMain.cpp)
    add_test(NAME fuzz_${name}_replay COMMAND ${target} ${SHOAL_FUZZ_CORPORA}/${name})
    set_tests_properties(fuzz_${name}_replay PROPERTIES TIMEOUT 300)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz ${PROJECT_SOURCE_DIR}/tests/sdk)
  target_compile_definitions(${target} PRIVATE SHOAL_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
  shoal_warnings(${target})
endfunction()

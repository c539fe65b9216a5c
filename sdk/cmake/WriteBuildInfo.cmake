# Writes the "CorvaneBuildInfo" resource: the build id (SHOAL_BUILD_ID from the environment, else a
# UTC time stamp) and the source revision. Run with -DOUTPUT=<file> -DSOURCE_DIR=<repo>.
if(DEFINED ENV{SHOAL_BUILD_ID} AND NOT "$ENV{SHOAL_BUILD_ID}" STREQUAL "")
  set(build_id "$ENV{SHOAL_BUILD_ID}")
else()
  string(TIMESTAMP build_id "%Y%m%dT%H%M%SZ" UTC)
endif()

execute_process(
  COMMAND git -C "${SOURCE_DIR}" rev-parse HEAD
  OUTPUT_VARIABLE git_ref
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET
  RESULT_VARIABLE git_result)
if(NOT git_result EQUAL 0 OR git_ref STREQUAL "")
  set(git_ref "unknown")
endif()

file(WRITE "${OUTPUT}.tmp" "{\"id\": \"${build_id}\", \"git_ref\": \"${git_ref}\"}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")

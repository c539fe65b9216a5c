# What the browser build uses: the header-only Debian libraries from the host, the emscripten
# system libraries, and GoogleTest built from Debian's source. SQLite, libcurl, SDL, ICU and the
# backend's libraries are not part of it; the browser's own services stand in (web/platform).
find_package(Threads REQUIRED)

# The host's headers are offered one library at a time: the whole of /usr/include would hide the
# emscripten system headers.
set(SHOAL_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
foreach(library nlohmann glm fmt concurrentqueue)
  file(MAKE_DIRECTORY ${SHOAL_HOST_HEADERS})
  if(NOT EXISTS ${SHOAL_HOST_HEADERS}/${library})
    file(CREATE_LINK /usr/include/${library} ${SHOAL_HOST_HEADERS}/${library} SYMBOLIC)
  endif()
endforeach()

function(shoal_host_header_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${SHOAL_HOST_HEADERS})
endfunction()
shoal_host_header_library(nlohmann_json::nlohmann_json)
shoal_host_header_library(glm::glm)
shoal_host_header_library(concurrentqueue)
shoal_host_header_library(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

# The standard library pieces this libc++ lacks (web/compat/include) come before the system's.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/compat/include)

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The SDK's case mapping, over the browser's own.
shoal_library(shoal_unicode_case SOURCES ${PROJECT_SOURCE_DIR}/web/platform/BrowserUnicodeCase.cpp
  DEPS)
target_link_options(shoal_unicode_case INTERFACE -sEXPORTED_FUNCTIONS=_main,_malloc,_free)

# The browser build: Debian's emscripten, with the flags every target of it shares.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The engine and the SDK run threads (preference writer, vendor answers, sink recorder), so the
# module is built with threads. Exceptions are emscripten's JavaScript-based ones: this version's
# wasm exceptions lose typed catches once threads are on.
set(SHOAL_WEB_FLAGS "-pthread -fexceptions")
# The coroutine names come from <experimental/coroutine> (web/compat), which clang 14 flags.
set(CMAKE_CXX_FLAGS_INIT "${SHOAL_WEB_FLAGS} -Wno-deprecated-experimental-coroutine")

get_filename_component(SHOAL_WEB_COMPAT ${CMAKE_CURRENT_LIST_DIR}/../compat ABSOLUTE)
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "${SHOAL_WEB_FLAGS} -sALLOW_MEMORY_GROWTH=1 -sPTHREAD_POOL_SIZE=8 -Wno-pthreads-mem-growth \
--js-library ${SHOAL_WEB_COMPAT}/exceptions.js")

# Tests run under node, which must not fetch the .wasm file as a URL (this emscripten predates
# node's built-in fetch).
find_program(SHOAL_NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR "${SHOAL_NODE};--no-experimental-fetch")

# emscripten's link step runs its JavaScript tools under node, which find their modules (acorn)
# only in Debian's node folder.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

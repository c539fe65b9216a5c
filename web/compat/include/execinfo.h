// WebAssembly has no walkable native stack: stack texts are empty in the browser build.
#pragma once

inline int backtrace(void**, int) {
    return 0;
}
inline char** backtrace_symbols(void* const*, int) {
    return nullptr;
}

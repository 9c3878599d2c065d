/* The browser has no native stack to walk: a crash's log gets no stack lines
   there (the browser's console shows the WebAssembly stack instead). */
#pragma once
static inline int backtrace(void** frames, int size) { (void)frames; (void)size; return 0; }
static inline void backtrace_symbols_fd(void* const* frames, int size, int fd) { (void)frames; (void)size; (void)fd; }

/*
 * Velmora extension libraries: the four exports a library offers the runtime.
 *
 * A library is a shared object that EXTERNAL loads. Init names the library's command and
 * function word; CommandProc runs a script line that starts with that word; FuncProc and
 * StatProc answer a call @word(...). docs/extensions.md describes the whole contract.
 *
 * Build (C or C++):
 *     cc -shared -fPIC -o mylib.so mylib.c
 */
#ifndef VELMORA_EXTENSION_H
#define VELMORA_EXTENSION_H

#include <stdint.h>

#if defined(_WIN32)
#define VELMORA_EXTENSION_EXPORT __declspec(dllexport)
#else
#define VELMORA_EXTENSION_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Makes the text the script's pending event: the next WAIT EVENT returns it and @EVENT()
 * gives it. Safe to call from any thread of the library, at any time while the library is
 * loaded; the runtime copies the text before the call returns. An empty text is ignored. */
typedef void (*velmora_event_callback)(const char* text);

/* Called once, when EXTERNAL loads the library.
 *   application_window  the native window id of the script's dialog, 0 when it has none
 *   event_callback      raises events into the script (see above)
 *   parameter           EXTERNAL's second argument, empty when it has none
 *   argument_count      set to the number of argument strings the library wants
 *   buffer_size         set to the size in bytes of the argument block it wants (at least 1)
 * Returns the library's word (the runtime keeps its first 11 characters and copies it at
 * once); an empty or null word refuses the load. */
VELMORA_EXTENSION_EXPORT const char* Init(uintptr_t application_window, velmora_event_callback event_callback,
                                          const char* parameter, int32_t* argument_count, int32_t* buffer_size);

/* A script line that starts with the word. The argument block holds the line's arguments,
 * each followed by a NUL byte; it may be larger, and hold more strings, than Init asked
 * for, since every call uses the largest counts of all libraries loaded.
 * Returns 0 for success, a negative number for a failure the script tests with @OK(), or
 * a positive number: the run-time error the line ends with. */
VELMORA_EXTENSION_EXPORT int32_t CommandProc(char* argument_block);

/* A call @word(...): the block holds the call's arguments. Returns the result text (the
 * runtime copies it at once; null gives an empty result). StatProc is called right after
 * it and reports the call's status as CommandProc does. */
VELMORA_EXTENSION_EXPORT const char* FuncProc(char* argument_block);
VELMORA_EXTENSION_EXPORT int32_t StatProc(void);

typedef const char* (*velmora_init_function)(uintptr_t, velmora_event_callback, const char*, int32_t*, int32_t*);
typedef int32_t (*velmora_command_function)(char*);
typedef const char* (*velmora_function_function)(char*);
typedef int32_t (*velmora_status_function)(void);

#ifdef __cplusplus
}
#endif

#endif

/* A library that announces a word and offers no call: every use of the word faults. */
#include <velmora/extension.h>

const char* Init(uintptr_t application_window, velmora_event_callback event_callback, const char* parameter,
                 int32_t* argument_count, int32_t* buffer_size)
{
    (void)application_window;
    (void)event_callback;
    (void)parameter;
    *argument_count = 1;
    *buffer_size = 16;
    return "BARE";
}

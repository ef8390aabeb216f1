/* A library whose load-time code writes through NULL: it faults inside the loader, before
 * Init could be looked up. */
#include <velmora/extension.h>

/* Through a pointer the compiler cannot see: a constant null store lets it drop the
 * whole function. */
int volatile* volatile nowhere = 0;

__attribute__((constructor)) static void Loaded(void)
{
    *nowhere = 1;
}

const char* Init(uintptr_t application_window, velmora_event_callback event_callback, const char* parameter,
                 int32_t* argument_count, int32_t* buffer_size)
{
    (void)application_window;
    (void)event_callback;
    (void)parameter;
    *argument_count = 1;
    *buffer_size = 16;
    return "NEVER";
}

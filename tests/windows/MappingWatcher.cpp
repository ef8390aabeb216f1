// Prints a line for every change of the keyboard map the X server announces, so a test can
// count them. It takes the core events (no XKB), which the server sends for each change;
// "ready" once it is listening. Runs until it is stopped.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdio>

int main()
{
    XkbIgnoreExtension(True);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MappingNotify && event.xmapping.request == MappingKeyboard) {
            std::printf("keyboard %d %d\n", event.xmapping.first_keycode, event.xmapping.count);
            std::fflush(stdout);
        }
    }
}

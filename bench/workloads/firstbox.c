/* Starts a program and reports, in microseconds from just before its start, when its first
 * window is mapped; then stops it and reports its peak resident memory in KB.
 * Usage: firstbox SETTLE_MS PROGRAM [ARGUMENT ...]   (DISPLAY names a display without a
 * window manager, so that the program's own top-level windows are mapped on the root)
 * Prints: MICROSECONDS KB */
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long Microseconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: firstbox SETTLE_MS PROGRAM [ARGUMENT ...]\n");
        return 2;
    }
    int settle = atoi(argv[1]);
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "firstbox: no display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    long long start = Microseconds();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    long long mapped = -1;
    int fd = ConnectionNumber(display);
    while (mapped < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect && mapped < 0)
                mapped = Microseconds() - start;
        }
        if (mapped >= 0)
            break;
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "firstbox: %s ended before it showed a window\n", argv[2]);
            return 1;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        struct timeval wait = { 0, 20000 };
        select(fd + 1, &readable, NULL, NULL, &wait);
        if (Microseconds() - start > 60000000LL) {
            kill(child, SIGKILL);
            fprintf(stderr, "firstbox: no window after 60 s\n");
            return 1;
        }
    }
    /* Painted and settled before its memory is read. */
    usleep((useconds_t)settle * 1000);
    kill(child, SIGTERM);
    int status;
    struct rusage usage;
    wait4(child, &status, 0, &usage);
    printf("%lld %ld\n", mapped, usage.ru_maxrss);
    XCloseDisplay(display);
    return 0;
}

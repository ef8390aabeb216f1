/* textkit: an extension library for Velmora scripts.
 *
 * Its word is TEXTKIT.
 *   @TEXTKIT(UPPER,text)     the text in capitals (ASCII letters)
 *   @TEXTKIT(REVERSE,text)   the text backwards, byte by byte
 *   @TEXTKIT(WORDS,text)     how many words (runs of non-blanks) the text has
 *   TEXTKIT TIMER,ms,count   raises the event TICK every ms milliseconds, count times,
 *                            from a thread of its own; a new TIMER replaces the running one
 *   TEXTKIT STOP             stops the timer
 * An unknown word is run-time error 14, as for the built-in commands; a TIMER without a
 * positive interval and count is error 13.
 *
 * Build: cc -shared -fPIC -I/usr/local/include -o textkit.so textkit.c -pthread
 */
#include <velmora/extension.h>

#include <ctype.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { ArgumentCount = 3, BufferSize = 4096, ErrorInvalidValue = 13, ErrorUnknownWord = 14 };

static velmora_event_callback raise_event;
static char result[BufferSize];
static int32_t status;

/* The timer: one thread at a time, stopped through a flag under a lock. */
static pthread_t timer_thread;
static int timer_running;
static int timer_stop;
static pthread_mutex_t timer_lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t timer_signal = PTHREAD_COND_INITIALIZER;
static long timer_interval;
static long timer_count;

/* The n-th string of the block (0 first); the runtime always passes ArgumentCount or more. */
static const char* argument(const char* block, int n)
{
    while (n-- > 0)
        block += strlen(block) + 1;
    return block;
}

static void* run_timer(void* unused)
{
    (void)unused;
    pthread_mutex_lock(&timer_lock);
    for (long tick = 0; tick < timer_count && !timer_stop; ++tick) {
        struct timespec until;
        clock_gettime(CLOCK_REALTIME, &until);
        until.tv_sec += timer_interval / 1000;
        until.tv_nsec += (timer_interval % 1000) * 1000000L;
        if (until.tv_nsec >= 1000000000L) {
            until.tv_sec += 1;
            until.tv_nsec -= 1000000000L;
        }
        while (!timer_stop && pthread_cond_timedwait(&timer_signal, &timer_lock, &until) == 0) {
        }
        if (!timer_stop)
            raise_event("TICK");
    }
    pthread_mutex_unlock(&timer_lock);
    return NULL;
}

static void stop_timer(void)
{
    if (!timer_running)
        return;
    pthread_mutex_lock(&timer_lock);
    timer_stop = 1;
    pthread_cond_signal(&timer_signal);
    pthread_mutex_unlock(&timer_lock);
    pthread_join(timer_thread, NULL);
    timer_running = 0;
}

static int32_t start_timer(const char* interval, const char* count)
{
    long milliseconds = strtol(interval, NULL, 10);
    long ticks = strtol(count, NULL, 10);
    if (milliseconds <= 0 || ticks <= 0)
        return ErrorInvalidValue;
    stop_timer();
    timer_interval = milliseconds;
    timer_count = ticks;
    timer_stop = 0;
    if (pthread_create(&timer_thread, NULL, run_timer, NULL) != 0)
        return -1; /* the script sees @OK() false */
    timer_running = 1;
    return 0;
}

/* The runtime unloads the library at the end of the run without notice: the timer stops
 * here, before the library's code goes away. */
__attribute__((destructor)) static void unloaded(void)
{
    stop_timer();
}

const char* Init(uintptr_t application_window, velmora_event_callback event_callback, const char* parameter,
                 int32_t* argument_count, int32_t* buffer_size)
{
    (void)application_window;
    (void)parameter;
    raise_event = event_callback;
    *argument_count = ArgumentCount;
    *buffer_size = BufferSize;
    return "TEXTKIT";
}

int32_t CommandProc(char* argument_block)
{
    const char* word = argument(argument_block, 0);
    if (strcasecmp(word, "TIMER") == 0)
        return start_timer(argument(argument_block, 1), argument(argument_block, 2));
    if (strcasecmp(word, "STOP") == 0) {
        stop_timer();
        return 0;
    }
    return ErrorUnknownWord;
}

const char* FuncProc(char* argument_block)
{
    const char* word = argument(argument_block, 0);
    const char* text = argument(argument_block, 1);
    size_t length = strlen(text);
    status = 0;
    result[0] = '\0';
    if (strcasecmp(word, "UPPER") == 0) {
        for (size_t index = 0; index <= length; ++index)
            result[index] = (char)toupper((unsigned char)text[index]);
    } else if (strcasecmp(word, "REVERSE") == 0) {
        for (size_t index = 0; index < length; ++index)
            result[index] = text[length - 1 - index];
        result[length] = '\0';
    } else if (strcasecmp(word, "WORDS") == 0) {
        int words = 0;
        for (size_t index = 0; index < length; ++index) {
            if (!isspace((unsigned char)text[index]) && (index == 0 || isspace((unsigned char)text[index - 1])))
                ++words;
        }
        snprintf(result, sizeof result, "%d", words);
    } else {
        status = ErrorUnknownWord;
    }
    return result;
}

int32_t StatProc(void)
{
    return status;
}

/* A library that records its unloading: its parameter is its word, and when it is
 * released it adds the word as a line to unloaded.txt in the current folder. */
#include <velmora/extension.h>

#include <stdio.h>
#include <string.h>

static char word[64];

const char* Init(uintptr_t application_window, velmora_event_callback event_callback, const char* parameter,
                 int32_t* argument_count, int32_t* buffer_size)
{
    (void)application_window;
    (void)event_callback;
    snprintf(word, sizeof word, "%s", parameter);
    *argument_count = 1;
    *buffer_size = 16;
    return word;
}

__attribute__((destructor)) static void Unloaded(void)
{
    FILE* record = fopen("unloaded.txt", "a");
    if (record) {
        fprintf(record, "%s\n", word);
        fclose(record);
    }
}

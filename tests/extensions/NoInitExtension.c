/* A shared object that is no extension: it has the calls but no Init. */
#include <velmora/extension.h>

int32_t CommandProc(char* argument_block)
{
    (void)argument_block;
    return 0;
}

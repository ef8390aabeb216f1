#include "platform/posix/WriteAll.h"

#include "platform/posix/SystemCalls.h"

namespace velmora {

bool WriteAll(int descriptor, std::string_view bytes)
{
    SystemCalls plain;
    return plain.WriteAll(descriptor, bytes);
}

}

#include "platform/qt/DdeBusName.h"

#include "platform/TextEncoding.h"

namespace velmora {

namespace {

bool IsNameCharacter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsContinuationByte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

}

std::string DdeBusName(std::string_view service)
{
    std::string name = DdeBusNamePrefix;
    std::string utf8 = BytesToUtf8(service);
    if (utf8.empty() || (utf8.front() >= '0' && utf8.front() <= '9'))
        name += '_';
    for (unsigned char c : utf8) {
        if (IsNameCharacter(c))
            name += static_cast<char>(c);
        else if (!IsContinuationByte(c))
            name += '_';  // one for each character, however many bytes it takes
    }
    return name;
}

}

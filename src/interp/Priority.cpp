#include "interp/Priority.h"

#include "interp/KeywordTable.h"

namespace velmora {

ProcessPriority PriorityClassFromWord(std::string_view word)
{
    constexpr std::string_view Words = "HIGHREALTIMEIDLE";
    switch (KeywordPosition(Words, word)) {
    case KeywordAt(Words, "HIGH"):
        return ProcessPriority::High;
    case KeywordAt(Words, "REALTIME"):
        return ProcessPriority::Realtime;
    case KeywordAt(Words, "IDLE"):
        return ProcessPriority::Idle;
    default:
        return ProcessPriority::Normal;
    }
}

}

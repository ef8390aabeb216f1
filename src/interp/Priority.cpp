#include "interp/Priority.h"

#include "interp/KeywordTable.h"

namespace velmora {

ProcessPriority PriorityClassFromWord(std::string_view word)
{
    switch (KeywordPosition("HIGHREALTIMEIDLE", word)) {
    case 1:
        return ProcessPriority::High;
    case 5:
        return ProcessPriority::Realtime;
    case 13:
        return ProcessPriority::Idle;
    default:
        return ProcessPriority::Normal;
    }
}

}

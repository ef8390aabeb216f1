#include "system/VersionFunction.h"

#include "interp/ErrorCodes.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "platform/Ports.h"
#include "executables/VersionResource.h"

namespace velmora {

void VersionInformationFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string file = NextFunctionArgument(runtime);
    if (file.empty()) {
        // The letters stay unread, and so stay in the line.
        runtime.ErrorCode = ErrorFunctionArgumentMissing;
        return;
    }
    std::string letters = UpperCase(FunctionArgumentOrDefault(runtime, "T"));
    VersionRecord record = ReadVersionInfo(runtime.ports.fileSystem, file);
    std::string result;
    for (char letter : letters) {
        switch (letter) {
        case 'C':
            AppendField(runtime, result, record.companyName);
            break;
        case 'D':
            AppendField(runtime, result, record.fileDescription);
            break;
        case 'N':
            AppendField(runtime, result, record.originalFilename);
            break;
        case 'P':
            AppendField(runtime, result, record.productName);
            break;
        case 'T':
            AppendField(runtime, result, record.type);
            break;
        case 'V':
            AppendField(runtime, result, record.fileVersion);
            break;
        case 'X':
            AppendField(runtime, result, record.productVersion);
            break;
        case 'Y':
            AppendField(runtime, result, record.legalCopyright);
            break;
        default:
            break;
        }
    }
    runtime.FunctionResult = std::move(result);
}

}

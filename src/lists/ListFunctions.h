#pragma once

namespace velmora {

class Runtime;
struct FunctionEntry;

void CountFunction(Runtime& runtime, FunctionEntry const& entry);
// ITEM and NEXT; the entry's operation is 1 for NEXT, which advances after reading.
void ItemFunction(Runtime& runtime, FunctionEntry const& entry);
void IndexFunction(Runtime& runtime, FunctionEntry const& entry);
void MatchFunction(Runtime& runtime, FunctionEntry const& entry);

}

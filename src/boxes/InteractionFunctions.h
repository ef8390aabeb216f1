#pragma once

namespace velmora {

class Runtime;
struct FunctionEntry;

// ASK and QUERY: the operation is the box style; "1" when its answer is the one asked for.
void QuestionFunction(Runtime& runtime, FunctionEntry const& function);
void MessageBoxFunction(Runtime& runtime, FunctionEntry const& function);
void InputFunction(Runtime& runtime, FunctionEntry const& function);

inline constexpr int AskStyle = 36;    // question icon, Yes and No
inline constexpr int QueryStyle = 33;  // question icon, OK and Cancel

}

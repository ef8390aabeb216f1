#pragma once

namespace velmora {

class Runtime;
struct FunctionEntry;

// @WINEXISTS(window, child title), @WINATPOINT(x, y)
void WindowExistsFunction(Runtime& runtime, FunctionEntry const& function);
void WindowAtPointFunction(Runtime& runtime, FunctionEntry const& function);
// @WINPOS(window, letters LTWHS)
void WindowPositionFunction(Runtime& runtime, FunctionEntry const& function);
// @WINTEXT(window), @WINCLASS(window), @WINACTIVE(letters): the window-information letters.
void WindowTextFunction(Runtime& runtime, FunctionEntry const& function);
void WindowClassFunction(Runtime& runtime, FunctionEntry const& function);
void ActiveWindowFunction(Runtime& runtime, FunctionEntry const& function);
// @SENDMSG(window, message, wParam, lParam)
void SendMessageFunction(Runtime& runtime, FunctionEntry const& function);

}

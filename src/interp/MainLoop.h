#pragma once

namespace velmora {

class Runtime;

// Runs lines from CurrentLine until the script finishes; the outcome is left in
// ErrorCode and CurrentLine. Exceptions from handlers pass through to the caller.
void MainLoop(Runtime& runtime);

}

#include "media/SoundCommands.h"

#include "interp/ErrorCodes.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "interp/WaitLoop.h"
#include "platform/AudioOutput.h"
#include "platform/Ports.h"
#include "platform/UserInterface.h"
#include "media/SoundState.h"

namespace velmora {

namespace {

// Waits in the runtime's one waiting loop, so that the dialog and the robot go on.
void WaitInLoop(Runtime& runtime, std::function<bool()> const& condition)
{
    WaitUntil(runtime, condition, std::nullopt);
}

}

void PlayCommand(Runtime& runtime, CommandEntry const&)
{
    std::string name = RequiredArgument(runtime);
    std::string mode = NextArgument(runtime);
    if (runtime.ErrorCode != ErrorNone)
        return;
    LazyPort<AudioOutput>& audio = runtime.ports.audio;
    SoundState& state = SoundStateOf(runtime);
    // A new sound replaces the one still playing.
    state.EndPlayedSound();
    std::optional<SoundId> sound = audio->Load(ResolveFileName(runtime, name));
    if (sound && !audio->Start(*sound, 0, std::nullopt)) {
        audio->Unload(*sound);
        sound.reset();
    }
    if (!sound) {
        // The desktop's default sound stands in, and the script is not told.
        runtime.ports.userInterface.Beep();
        return;
    }
    state.SetPlayedSound(*sound);
    if (EqualIgnoringCase(mode, "WAIT")) {
        SoundId played = *sound;
        WaitInLoop(runtime, [&audio, played] {
            SoundProgress progress = audio->Progress(played);
            return !progress.playing && !progress.paused;
        });
    }
}

void MediaCommandFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string command = NextFunctionArgument(runtime);
    if (command.empty()) {
        FailLine(runtime, ErrorFunctionArgumentMissing);
        return;
    }
    MediaAnswer answer = SoundStateOf(runtime).Devices().Execute(command, [&runtime](std::function<bool()> const& condition) {
        WaitInLoop(runtime, condition);
    });
    runtime.SuccessFlag = answer.error == MediaError::None;
    runtime.FunctionResult = TextUpToNul(answer.text);
}

}

#pragma once

namespace velmora {

class Runtime;
class ListTarget;

// The LIST sub-commands that fill a list from outside the script, and COPY.
void FileListFiller(Runtime& runtime, ListTarget& target);
void DroppedFilesFiller(Runtime& runtime, ListTarget& target);
void RegistryNamesFiller(Runtime& runtime, ListTarget& target, bool values);
void CopyToClipboard(Runtime& runtime, ListTarget& target);
void PasteFromClipboard(Runtime& runtime, ListTarget& target);
// The desktop's top-level windows, topmost first, one line each by the letters C, I, N.
void WindowListFiller(Runtime& runtime, ListTarget& target, bool scriptList);

}

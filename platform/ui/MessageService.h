#pragma once

#include <functional>
#include <string>

namespace ui {

enum class MsgIcon { Critical, Exclamation };

// Every message box of the program goes through here: an OK box with the
// given icon and no title of its own (the title bar shows the program's name).
// Qt-free, so data classes can report their failures without a widget.
void MsgBox(const std::string& text, MsgIcon icon = MsgIcon::Critical);

// Who shows the boxes: the program installs the Qt dialog, tests a recorder.
// With no sink installed the text goes to standard error.
using MessageSink = std::function<void(const std::string& text, MsgIcon icon)>;
void setMessageSink(MessageSink sink);

// Holds back the boxes raised while it lives: they are shown, in the order
// they were raised, once the last hold alive has ended. A read of the
// repository holds them (ActionRead), so that no box waits for its answer
// while the read keeps the file locked. Holds nest; all on the windows'
// thread, as every box is. The boxes are shown one at a time: one raised
// while they are shown (under a hold or not) follows them. The last hold
// shows them from its destructor, also when an exception ends the scope
// (before whatever box the handler catching it shows); a sink that throws
// there loses that box only, and the ones after it go before the next box.
class BoxHold {
public:
    BoxHold();
    ~BoxHold();
    BoxHold(const BoxHold&) = delete;
    BoxHold& operator=(const BoxHold&) = delete;
};

} // namespace ui

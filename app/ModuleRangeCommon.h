#pragma once

class FormMain;

// Reloads the interval list of the instance chosen in the main window and
// selects its first interval. A reload that fails closes the main window,
// unless another program was writing the file (a busy refusal): the window
// stays, for the user to do the same again once it is done; at the window's
// start it closes, and the login window stays for another logon.
namespace ModuleRangeCommon {

// The whole list of the instance; selects the first section and interval.
bool gFrameRangeDataInit(FormMain& form);
// The range starts (ends) at the selected interval.
bool gFrameRangeSetStartId(FormMain& form);
bool gFrameRangeSetEndId(FormMain& form);

} // namespace ModuleRangeCommon

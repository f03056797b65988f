#pragma once

class frmMain;

// Reloads the interval list of the instance chosen in the main window and
// selects its first interval. A reload that fails closes the main window.
namespace ModuleRangeCommon {

// The whole list of the instance; selects the first section and interval.
bool gFrameRangeDataInit(frmMain& form);
// The range starts (ends) at the selected interval.
bool gFrameRangeSetStartId(frmMain& form);
bool gFrameRangeSetEndId(frmMain& form);

} // namespace ModuleRangeCommon

#pragma once

class FormMain;

// Reloads the interval list of the instance chosen in the main window and
// selects its first interval. A reload that fails closes the main window.
namespace ModuleRangeCommon {

// The whole list of the instance; selects the first section and interval.
bool gFrameRangeDataInit(FormMain& form);
// The range starts (ends) at the selected interval.
bool gFrameRangeSetStartId(FormMain& form);
bool gFrameRangeSetEndId(FormMain& form);

} // namespace ModuleRangeCommon

#include "ModuleRangeCommon.h"

#include "ModuleDispCommon.h"
#include "FormMain.h"
#include "session/ErrorBox.h"
#include "session/AppGlobals.h"
#include "session/clsDbInstance.h"
#include "session/clsSnapId.h"
#include "session/clsSnapRange.h"

namespace ModuleRangeCommon {
namespace {

void error(const char* procedure)
{
    logFailureAndShowBox("ModuleRangeCommon", procedure);
}

using ModuleDispCommon::ListLoad;

// Reloads the list of the instance chosen in the combo box. An instance (or
// a range) of fewer than two snapshots leaves the list empty and the window
// open: the other instances stay to be chosen. A failed query closes the
// window, except a busy refusal (another program writing the file), after
// which the user can do the same again once that program is done, as the
// logged reason says: a range command leaves everything as it was before it (its
// caller puts the range back); an instance choice leaves the list empty, as
// for an instance without intervals, the combo box naming the instance
// chosen, which lists its intervals when it is chosen again. Refused so
// while the window starts (the log-on's first list), the window closes and
// the login window stays, for the user to log on again.
ListLoad reload(FormMain& form, bool useRange)
{
    const int instance = form.ComboDbInstance.ListIndex();
    const std::string dbid = gDbInstance->dbid(instance);
    const std::string number = gDbInstance->INSTANCE_NUMBER(instance);
    const ListLoad load = ModuleDispCommon::gDispSnapId_Load(form, dbid, number, useRange);
    switch (load) {
    case ListLoad::Loaded:
        break;
    case ListLoad::Busy:
        if (form.isStarting()) {
            form.unloadToLogin();
            break;
        }
        if (useRange)
            break;
        ModuleDispCommon::clearSnapIdList(form);
        [[fallthrough]];
    case ListLoad::Empty:
        if (gSnapRange)
            gSnapRange->Initialize(*gSnapId);
        form.showNoIntervals();
        break;
    case ListLoad::Failed:
        form.unloadWindow();
        break;
    }
    return load;
}

bool setRangeEnd(FormMain& form, bool start, const char* procedure)
{
    try {
        if (!gSnapRange)
            throw std::logic_error("no range");
        // An instance without intervals has no range to narrow.
        if (form.ListSnapId.ListCount() == 0)
            return false;
        const int selected = form.ListSnapId.ListIndex();
        const clsSnapRange before = *gSnapRange;
        if (start)
            gSnapRange->gSetStartId(selected);
        else
            gSnapRange->gSetEndId(selected);
        const ListLoad load = reload(form, true);
        if (load == ListLoad::Busy) {
            // The list shown, its highlight and the grid stay: so does the
            // range they were taken from.
            *gSnapRange = before;
            return false;
        }
        if (load != ListLoad::Loaded)
            return false;
        form.ListSnapId.setListIndex(0);
        if (form.isUnloaded())
            return false;
        gSnapRange->Initialize(*gSnapId);
        return true;
    } catch (...) {
        error(procedure);
        return false;
    }
}

} // namespace

bool gFrameRangeDataInit(FormMain& form)
{
    try {
        if (!gDbInstance)
            throw std::logic_error("no instance list");
        if (reload(form, false) != ListLoad::Loaded)
            return false;
        if (form.ListSection.ListCount() > 0)
            form.ListSection.setListIndex(0);
        form.ListSnapId.setListIndex(0);
        if (form.isUnloaded())
            return false;
        if (!gSnapRange)
            throw std::logic_error("no range");
        gSnapRange->Initialize(*gSnapId);
        return true;
    } catch (...) {
        error("gFrameRangeDataInit");
        return false;
    }
}

bool gFrameRangeSetStartId(FormMain& form)
{
    return setRangeEnd(form, true, "gFrameRangeSetStartId");
}

bool gFrameRangeSetEndId(FormMain& form)
{
    return setRangeEnd(form, false, "gFrameRangeSetEndId");
}

} // namespace ModuleRangeCommon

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

// Reloads the list of the instance chosen in the combo box and selects its
// first interval, which shows the selected section for it. An instance (or a
// range) of fewer than two snapshots leaves the list empty and the window
// open: the other instances stay to be chosen. A failed query closes the
// window. False when no interval was selected.
bool reload(FormMain& form, bool useRange)
{
    const int instance = form.ComboDbInstance.ListIndex();
    const std::string dbid = gDbInstance->dbid(instance);
    const std::string number = gDbInstance->INSTANCE_NUMBER(instance);
    switch (ModuleDispCommon::gDispSnapId_Load(form, dbid, number, useRange)) {
    case ModuleDispCommon::ListLoad::Loaded:
        return true;
    case ModuleDispCommon::ListLoad::Empty:
        if (gSnapRange)
            gSnapRange->Initialize(*gSnapId);
        form.showNoIntervals();
        return false;
    case ModuleDispCommon::ListLoad::Failed:
        break;
    }
    form.unloadWindow();
    return false;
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
        if (start)
            gSnapRange->gSetStartId(selected);
        else
            gSnapRange->gSetEndId(selected);
        if (!reload(form, true))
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
        if (!reload(form, false))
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

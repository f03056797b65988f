#include "ModuleRangeCommon.h"

#include "ModuleDispCommon.h"
#include "frmMain.h"
#include "session/ErrorBox.h"
#include "session/AppGlobals.h"
#include "session/clsDbInstance.h"
#include "session/clsSnapId.h"
#include "session/clsSnapRange.h"

namespace ModuleRangeCommon {
namespace {

void error(const char* procedure)
{
    gFailureBox("ModuleRangeCommon", procedure);
}

// Reloads the list of the instance chosen in the combo box; closes the
// window when that fails.
bool reload(frmMain& form, bool useRange)
{
    const int instance = form.ComboDbInstance.ListIndex();
    const std::string dbid = gDbInstance->dbid(instance);
    const std::string number = gDbInstance->INSTANCE_NUMBER(instance);
    if (!ModuleDispCommon::gDispSnapId_Load(form, dbid, number, useRange)) {
        form.unloadWindow();
        return false;
    }
    return true;
}

bool setRangeEnd(frmMain& form, bool start, const char* procedure)
{
    try {
        if (!gSnapRange)
            throw std::logic_error("no range");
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

bool gFrameRangeDataInit(frmMain& form)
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

bool gFrameRangeSetStartId(frmMain& form)
{
    return setRangeEnd(form, true, "gFrameRangeSetStartId");
}

bool gFrameRangeSetEndId(frmMain& form)
{
    return setRangeEnd(form, false, "gFrameRangeSetEndId");
}

} // namespace ModuleRangeCommon

#include "ErrorBox.h"

#include <string>

#include "platform/oradb/ErrorLog.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/ui/MessageService.h"

void showErrorBox(std::string_view owner, std::string_view member)
{
    std::string text;
    text.reserve(owner.size() + member.size() + 10);
    text.append("(").append(owner).append("){").append(member).append("} Error");
    ui::MsgBox(text, ui::MsgIcon::Critical);
}

void logFailureAndShowBox(std::string_view owner, std::string_view member, oradb::OraDatabase* read)
{
    bool logged = false;
    if (read && read->readDepth() > 0) {
        try {
            read->checkRead();
        } catch (...) {
            oradb::logFailure(owner, member);
            logged = true;
        }
    }
    if (!logged)
        oradb::logFailure(owner, member);
    showErrorBox(owner, member);
}

bool endReadOrShowBox(oradb::ReadScope& read, std::string_view owner, std::string_view member)
{
    try {
        read.end();
        return true;
    } catch (...) {
        logFailureAndShowBox(owner, member);
        return false;
    }
}

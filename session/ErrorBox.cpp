#include "ErrorBox.h"

#include <exception>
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

namespace {

// The failure being handled is that same error: the look at the read's end
// found only what the statement was refused with as the read began (a file
// refused for good repeats its refusal at every look).
bool repeats(const std::exception_ptr& failure, const oradb::OraError& look)
{
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const oradb::OraError& e) {
        return e.code() == look.code() && std::string_view(e.what()) == look.what();
    } catch (...) {
        return false;
    }
}

} // namespace

void logFailureAndShowBox(std::string_view owner, std::string_view member, oradb::OraDatabase* read)
{
    const std::string_view statementOn = read ? std::string_view(read->logWhere()) : std::string_view();
    bool logged = false;
    if (read && read->readDepth() > 0) {
        const std::exception_ptr failure = std::current_exception();
        try {
            read->checkRead();
        } catch (const oradb::OraError& look) {
            if (!repeats(failure, look)) {
                oradb::logFailure(owner, member);
                logged = true;
            }
        } catch (...) {
            oradb::logFailure(owner, member);
            logged = true;
        }
    }
    if (!logged)
        oradb::logFailure(owner, member, statementOn);
    showErrorBox(owner, member);
}

bool handlingBusyRefusal()
{
    constexpr int kResourceBusy = 54;
    try {
        throw;
    } catch (const oradb::OraError& e) {
        return e.code() == kResourceBusy;
    } catch (...) {
        return false;
    }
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

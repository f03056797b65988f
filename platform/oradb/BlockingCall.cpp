#include "BlockingCall.h"

#include <exception>
#include <utility>

namespace oradb {
namespace {

CallRunner& installed()
{
    static CallRunner runner;
    return runner;
}

} // namespace

void setCallRunner(CallRunner runner) { installed() = std::move(runner); }

void runBlocking(const BlockingCall& call)
{
    const CallRunner& runner = installed();
    if (!runner) {
        call();
        return;
    }
    std::exception_ptr failure;
    runner([&] {
        try {
            call();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace oradb

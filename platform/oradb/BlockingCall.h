#pragma once

#include <functional>

namespace oradb {

// How a call that may wait on a remote database runs. The Oracle client
// driver hands every call that can block (log-on, execute, fetch, log-off) to
// runBlocking(); by default it runs in place. The program installs a runner
// that runs it on a worker thread while the window keeps painting and takes
// no input; the local repository driver never goes through here.
//
// A runner must call the function exactly once and return when it has
// finished; exceptions never reach the runner: runBlocking() carries them
// across and rethrows them on the calling thread.
using BlockingCall = std::function<void()>;
using CallRunner = std::function<void(const BlockingCall&)>;

// Installs the runner (an empty one restores running in place). Not thread
// safe: set it once at start-up, or in a test around the calls it covers.
void setCallRunner(CallRunner runner);

// Runs call through the installed runner and rethrows what it threw.
void runBlocking(const BlockingCall& call);

} // namespace oradb

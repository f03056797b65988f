#include "DisplayTarget.h"

namespace section {
namespace {
DisplayTarget& target()
{
    static DisplayTarget t;
    return t;
}
} // namespace

void setDisplayTarget(DisplayTarget t)
{
    target() = std::move(t);
}

const DisplayTarget& displayTarget()
{
    return target();
}

} // namespace section

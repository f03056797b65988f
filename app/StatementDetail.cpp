#include "StatementDetail.h"

namespace statementdetail {

const Entries& entries()
{
    static const Entries e{};
    return e;
}

} // namespace statementdetail

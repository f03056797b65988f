#pragma once

#include <memory>
#include <utility>

#include "platform/oradb/OraDatabase.h"
#include "platform/ui/MessageService.h"

// The read of one user action (a grid, a series, a statement's text): one
// read transaction of the repository, and the boxes its failures raise held
// back until the transaction has ended. A local repository is locked for
// writing while a read holds it; a box shown inside the read would keep that
// lock for as long as the user leaves it up, and a loader beside the window
// would fail its commit. Nested reads hold the boxes to the outermost one's
// end; they are shown in the order they were raised.
class ActionRead {
public:
    explicit ActionRead(std::shared_ptr<oradb::OraDatabase> database) : m_read(std::move(database)) {}
    // The transaction, to end it checked (ReadScope::end) before its rows are used.
    oradb::ReadScope& scope() { return m_read; }

private:
    // Declared first, so that it lets its boxes go after the read has ended.
    ui::BoxHold m_boxes;
    oradb::ReadScope m_read;
};

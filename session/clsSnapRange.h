#pragma once

#include <memory>
#include <string>

#include "clsSnapId.h"

// The chosen start and end SNAP_ID that narrow the interval list. Qt-free.
class clsSnapRange {
public:
    // The range becomes the whole of the given list. The range shares the
    // list's pairs as loaded, so it never reads a list that has since been
    // replaced (nor copies a long one).
    void Initialize(const clsSnapId& snapId);
    // Start (end) of the range = start (end) SNAP_ID of pair i of the list the
    // range was last initialized from. An index naming no pair shows the
    // error box, leaves the range as it was and returns false.
    bool gSetStartId(int i);
    bool gSetEndId(int i);
    const std::string& GET_START_ID() const { return m_StartId; }
    const std::string& GET_END_ID() const { return m_EndId; }

private:
    bool setId(int i, bool end, std::string& id, const char* procedure);

    std::shared_ptr<const clsSnapId::Pairs> m_pairs;
    std::string m_StartId;
    std::string m_EndId;
};

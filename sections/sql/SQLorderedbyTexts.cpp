/*
 * Holds the statement texts of every ordering and kind for versions 11, 10 and 9 in one table,
 * built on the first lookup, and answers lookups by version string. Also serves the kRankings
 * lookups and the end-snapshot limit subquery used by the text builders.
 */
#include "SQLorderedbyTexts.h"

#include <array>
#include <stdexcept>

#include "SQLorderedbyForms.h"
#include "sections/common/SqlText.h"

namespace sqlorderedby {

// Reads one column of the end snapshot's row (:B4), so limits are those recorded at the interval's
// end.
std::string snapshotLimit(std::string_view column)
{
    return section::sqlJoin({"(select st.", column,
                             " from stats$snapshot st where st.DBID = :B1 and st.INSTANCE_NUMBER = :B2 and st.SNAP_ID = :B4)"});
}

namespace {

constexpr int kKinds = 3;
// The table is indexed by the enums cast to int, which holds because Ordering and Kind count from
// 0 in declaration order.
constexpr int kOrderingCount = static_cast<int>(std::size(kOrderings));

struct Catalogue {
    // [version 11, 10, 9][ordering][kind]
    std::array<std::array<std::array<std::string, kKinds>, kOrderingCount>, 3> texts;
};

const Catalogue& catalogue()
{
    // Built once on first use. Kinds refused by hasKind keep empty strings, which statementText
    // returns as empty views.
    static const Catalogue c = [] {
        Catalogue out;
        constexpr Kind kinds[] = {Kind::Total, Kind::Exec, Kind::Time};
        for (Ordering o : kOrderings)
            for (Kind k : kinds) {
                if (!hasKind(o, k))
                    continue;
                auto& texts = out.texts;
                texts[0][static_cast<int>(o)][static_cast<int>(k)] = oracle11Text(o, k);
                texts[1][static_cast<int>(o)][static_cast<int>(k)] = oracle10Text(false, o, k);
                texts[2][static_cast<int>(o)][static_cast<int>(k)] = oracle10Text(true, o, k);
            }
        return out;
    }();
    return c;
}

} // namespace

const Ranking& ranking(Ordering o)
{
    for (const Ranking& r : kRankings)
        if (r.ordering == o)
            return r;
    // Every ordering in kOrderings has a row in kRankings, so this throw is reached only for a
    // value outside the enum.
    throw std::logic_error("no such ordering");
}

std::string_view orderingName(Ordering o) { return ranking(o).name; }

std::string_view kindName(Kind k)
{
    switch (k) {
    case Kind::Total: return "TOTAL";
    case Kind::Exec: return "EXEC";
    case Kind::Time: return "TIME";
    }
    return {};
}

// TOTAL and TIME exist for every ordering.
bool hasKind(Ordering o, Kind k) { return k != Kind::Exec || ranking(o).exec; }

std::string_view statementText(std::string_view version, Ordering o, Kind k)
{
    int v;
    if (version == "11")
        v = 0;
    else if (version == "10")
        v = 1;
    else if (version == "9")
        v = 2;
    else
        return {};
    // The view points into the static table, so it stays valid for the program's life.
    return catalogue().texts[v][static_cast<int>(o)][static_cast<int>(k)];
}

} // namespace sqlorderedby

/*
 * Runs the statements a section class describes and stores their results as rows of text.
 * Initialize must come first: without a database, bind and the getters throw std::logic_error and
 * fail through their box. bind then adds the class's parameters, and for a single-row class it
 * also appends the row that the Metric getters fill. get chooses the statement that fits the
 * version, and fetch stores its result as its Fetch kind says; FirstRow keeps only the first
 * record of a query. Every failure path unbinds before showing the member's box.
 */
#include "SectionData.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "session/ErrorBox.h"
#include "session/clsSnapId.h"

namespace section {
namespace {

// Matched against REPORT_STATUS of a pair; on a match, getters skip their query and value() hides
// fields that are not point-in-time.
constexpr std::string_view kRestart = "DB RESTART";

} // namespace

// Holds the descriptor by reference, so the descriptor must outlive the object.
SectionData::SectionData(const ClassDescriptor& descriptor) : m_desc(descriptor) {}

void SectionData::Initialize(std::shared_ptr<oradb::OraDatabase> database, const clsSnapId& snapId,
                             const std::string& version)
{
    m_database = std::move(database);
    m_snapId = &snapId;
    m_version = version;
    // Given back, not kept: a year's rows are dropped before its grid is made.
    std::vector<std::vector<std::string>>().swap(m_rows);
}

// Example: with keys {"7"}, values holds the pair's DBID, instance, start and end snap, then "7",
// and these bind in the descriptor's Key order.
bool SectionData::bindPair(int pair, const std::vector<std::string>& keys)
{
    const clsSnapId& s = snapId();
    std::vector<std::string> values{s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                                    s.END_SNAP_ID(pair)};
    values.insert(values.end(), keys.begin(), keys.end());
    return bind(values);
}

bool SectionData::bind(std::span<const std::string> keys)
{
    // Cleared first, so that only a computed value failing in this call can change which failure
    // the box reports.
    m_computeFailure = nullptr;
    try {
        if (!m_database)
            throw std::logic_error("not initialised");
        oradb::OraParameters& params = m_database->Parameters();
        // A key takes its value as it is added: the names of a class are
        // distinct, so no later Add replaces it.
        std::size_t k = 0;
        // k counts only Key parameters. A Key with no matching entry gets "": with B1 to B5 as
        // keys and four values passed, B5 is "". Extra keys are ignored.
        for (const BindParam& p : m_desc.binds) {
            oradb::OraParameter& added = params.Add(p.name, 0, p.direction);
            added.setServerType(p.serverType);
            if (p.source == BindSource::Key) {
                added.setValue(k < keys.size() ? keys[k] : std::string());
                ++k;
            }
        }
        // Computed values run only after every key is set, because their statements may use those
        // binds.
        for (const BindParam& p : m_desc.binds) {
            if (p.source != BindSource::Computed)
                continue;
            std::string v = computeBind(p.name);
            params(p.name).setValue(std::move(v));
        }
        // Each successful bind of a single-row class adds one row, so rows line up with the pairs
        // bound in turn.
        if (m_desc.kind == Kind::SingleRow)
            appendRow();
        return true;
    } catch (...) {
        // After a computed value's failure (its box shown, every parameter
        // removed) setting it fails on the parameter removed: this box then
        // gives that failure's reason, not the parameter's absence.
        if (const std::exception_ptr cause = std::exchange(m_computeFailure, nullptr)) {
            try {
                // Rethrowing makes the stored cause the exception being handled while failure()
                // runs, so the box logs that cause.
                std::rethrow_exception(cause);
            } catch (...) {
                failure("setBAIND_VALUE");
            }
        } else {
            failure("setBAIND_VALUE");
        }
        return false;
    }
}

bool SectionData::unsetBAIND_VALUE()
{
    try {
        if (!m_database)
            throw std::logic_error("not initialised");
        oradb::OraParameters& params = m_database->Parameters();
        // With every name there, the last added goes first: each then leaves
        // the end of the collection. Otherwise in order, failing at the first
        // name missing with the names before it removed.
        const bool all = std::all_of(m_desc.binds.begin(), m_desc.binds.end(),
                                     [&](const BindParam& p) { return params.find(p.name) != nullptr; });
        if (all)
            for (auto p = m_desc.binds.rbegin(); p != m_desc.binds.rend(); ++p)
                params.Remove(p->name);
        else
            for (const BindParam& p : m_desc.binds)
                params.Remove(p.name);
        return true;
    } catch (...) {
        failure("unsetBAIND_VALUE");
        return false;
    }
}

bool SectionData::fetch(const Statement& s, int pair)
{
    std::unique_ptr<oradb::OraDynaset> rs;
    // Set before the try, so that endRead names this member even when the fetch fails.
    m_lastReader = s.member;
    try {
        const bool skip = s.restartTest && isRestart(pair);
        switch (s.fetch) {
        case Fetch::Metric:
        case Fetch::MetricChecked: {
            // A Metric getter fills the row that bind appended; a single-row class not yet bound
            // has no row, and the getter fails here.
            if (m_rows.empty())
                throw std::logic_error("no current row");
            const std::span<std::string> row = lastRow();
            // On a restart pair no query runs, and only this statement's columns are emptied.
            if (skip) {
                clearColumns(s, row);
                break;
            }
            // With zero records, MetricChecked leaves its fields empty, while plain Metric goes on
            // to copyFirst, where take throws "no current record" and the getter fails.
            if (readFirst(s) == 0 && s.fetch == Fetch::MetricChecked)
                clearColumns(s, row);
            else
                copyFirst(s, row);
            break;
        }
        case Fetch::AllRows:
            // The empty row keeps one row for the pair even though the query is skipped.
            if (skip) {
                appendRow();
                break;
            }
            rs = m_database->DbCreateDynaset(s.sql, oradb::ORADYN_DEFAULT_OPTIONS);
            while (!rs->IsEOF()) {
                appendRow();
                copyColumns(s, *rs, lastRow());
                rs->MoveNext();
            }
            break;
        case Fetch::KeyedRow:
            // The row is appended before the query, so even a skipped or empty result leaves
            // exactly one row; with several records only the first is copied.
            appendRow();
            if (skip)
                break;
            if (readFirst(s) > 0)
                copyFirst(s, lastRow());
            break;
        case Fetch::Scalar:
            throw std::logic_error("a computed value is not a getter");
        }
        if (rs)
            rs->Close();
        return true;
    } catch (...) {
        // Order matters: the result set closes and the parameters are removed before the box is
        // shown.
        if (rs)
            rs->Close();
        rs.reset();
        unsetBAIND_VALUE();
        failure(s.member);
        return false;
    }
}

template <class Name>
long SectionData::FirstRow::read(oradb::OraDatabase& db, std::string_view sql, std::size_t count, const Name& name)
{
    // found is reset for each cell before the query, so after a zero-row result every cell reads
    // as not found.
    m_cells.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        m_cells[i].alias = name(i);
        m_cells[i].found = false;
    }
    // The consumer holds one pointer, so that the function wrapping it
    // allocates nothing.
    m_rows = 0;
    db.DbForEachRow(sql, [this](const oradb::OraRow& row) {
        // m_rows counts every record, but only the first one fills cells; read returns that count.
        if (m_rows++ > 0)
            return;
        for (std::size_t i = 0; i < m_cells.size(); ++i) {
            Cell& cell = m_cells[i];
            // An empty alias reads column 0. A position at or past row.size() means the alias is
            // missing from the row.
            const std::size_t c = cell.alias.empty() ? 0 : row.find(cell.alias, i);
            cell.found = c < row.size();
            if (cell.found)
                cell.value = row.field(c);
        }
    });
    return m_rows;
}

std::string SectionData::FirstRow::take(std::size_t i)
{
    Cell& cell = m_cells.at(i);
    // Checks run in order: no record, then missing column, then NULL. The text is moved out, so a
    // cell can be taken only once per read.
    if (m_rows == 0)
        throw oradb::OraError(0, "OIP-04108: no current record");
    if (!cell.found)
        throw oradb::OraError(0, "OIP-04118: field not found: " + std::string(cell.alias));
    if (!cell.value)
        throw oradb::OraError(0, "Invalid use of Null: " + std::string(cell.alias));
    return std::move(*cell.value);
}

long SectionData::readFirst(const Statement& s)
{
    // Without its own column list, a statement reads every record field by its name, in record
    // order.
    if (s.columns.empty())
        return m_first.read(*m_database, s.sql, m_desc.record.size(),
                            [&](std::size_t i) { return m_desc.record[i].name; });
    return m_first.read(*m_database, s.sql, s.columns.size(), [&](std::size_t i) { return s.columns[i]; });
}

void SectionData::copyFirst(const Statement& s, std::span<std::string> row)
{
    if (s.columns.empty()) {
        for (std::size_t i = 0; i < m_desc.record.size(); ++i)
            row[i] = m_first.take(i);
        return;
    }
    for (std::size_t i = 0; i < s.columns.size(); ++i)
        row[static_cast<std::size_t>(field(s.columns[i]))] = m_first.take(i);
}

namespace {

// Returns -1 for an empty tag or any character that is not a digit: "11" gives 11, "11g" and ""
// give -1.
int versionNumber(std::string_view tag)
{
    int n = 0;
    for (char c : tag) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return tag.empty() ? -1 : n;
}

} // namespace

bool SectionData::get(std::string_view member, int pair)
{
    return get(lookUpGetter(m_desc, member), pair);
}

// A form equal to the version wins at once. Otherwise the highest numbered form below the version
// is used, then the form-less statement. Example: version "12" with forms "9", "10" and "11" runs
// "11"; version "10" with "9" and "11" runs "9". With a non-numeric version, only an exact match
// or a plain statement can run.
bool SectionData::get(const GetterRef& getter, int pair)
{
    const int number = versionNumber(m_version);
    const Statement* plain = nullptr;
    const Statement* earlier = nullptr;
    for (const Statement* s : getter.statements) {
        if (s->form.empty()) {
            plain = s;
        } else if (s->form == m_version) {
            return fetch(*s, pair);
        } else {
            const int r = versionNumber(s->form);
            if (number >= 0 && r >= 0 && r < number && (!earlier || versionNumber(earlier->form) < r))
                earlier = s;
        }
    }
    if (earlier)
        return fetch(*earlier, pair);
    if (plain)
        return fetch(*plain, pair);
    // With no candidate left, fetchForVersion makes the getter fail; with no statements at all, it
    // throws std::logic_error instead.
    return fetchForVersion(getter, pair, NoVariant::Fail);
}

bool SectionData::fetchTable(std::span<const Metric> table, int pair)
{
    const unsigned bit = versionBit(m_version);
    const TableGetters& getters = getterRegistry().table(m_desc, table);
    for (std::size_t r = 0; r < table.size(); ++r) {
        // A bit of 0 applies no version filter, so every row's getters run.
        if (bit != 0 && !(table[r].versions & bit))
            continue;
        for (const GetterRef& g : getters.rows[r])
            if (!get(g, pair))
                return false;
    }
    return true;
}

namespace {

// The getter is the class's: a getter declared for another class throws.
const GetterRef& ownGetter(const ClassDescriptor& desc, const NamedGetter& getter)
{
    // Classes are compared by address, not by name.
    if (&getter.cls() != &desc)
        throw std::logic_error("the getter " + std::string(getter.member()) + " of another class than " +
                               std::string(desc.name));
    return getter.ref();
}

} // namespace

bool SectionData::fetchForVersion(const NamedGetter& getter, int pair, NoVariant ifNone)
{
    return fetchForVersion(ownGetter(m_desc, getter), pair, ifNone);
}

bool SectionData::fetchForVersion(const GetterRef& getter, int pair, NoVariant ifNone)
{
    // any ends up as the last statement and is used only for its Fetch kind: a KeyedRow getter
    // keeps its one row per pair even when nothing runs.
    const Statement* any = nullptr;
    for (const Statement* s : getter.statements) {
        if (s->form == m_version)
            return fetch(*s, pair);
        any = s;
    }
    if (any == nullptr)
        throw std::logic_error("no statement for " + std::string(getter.member));
    if (any->fetch == Fetch::KeyedRow)
        appendRow();
    if (ifNone == NoVariant::Skip)
        return true;
    unsetBAIND_VALUE();
    failure(getter.member);
    return false;
}

std::string SectionData::computeBind(std::string_view name)
{
    const Statement* s = computingStatement(m_desc, name);
    if (s == nullptr)
        throw std::logic_error("no computed value for " + std::string(name));
    bool text = false;
    // The type comes from the parameter of that name; since the names are distinct, exactly one
    // parameter matches. A NUMBER falls back to "-1", any other type to "".
    for (const BindParam& p : m_desc.binds)
        if (p.name == name)
            text = p.serverType != oradb::ORATYPE_NUMBER;
    return queryScalar(*s, ScalarFailure::RemoveBinds, text ? std::string() : std::string("-1"));
}

std::string SectionData::queryScalar(const Statement& s, ScalarFailure onFailure, const std::string& fallback)
{
    m_lastReader = s.member;
    try {
        // With no column named, the empty alias reads the first column of the first record.
        const std::string_view column = s.columns.empty() ? std::string_view() : s.columns.front();
        m_first.read(*m_database, s.sql, 1, [column](std::size_t) { return column; });
        return m_first.take(0);
    } catch (...) {
        if (onFailure == ScalarFailure::RemoveBinds) {
            // Kept, so that bind's catch reports this cause rather than the missing parameter that
            // setValue then hits.
            m_computeFailure = std::current_exception();
            unsetBAIND_VALUE();
        }
        failure(s.member);
        return fallback;
    }
}

std::optional<std::vector<std::string>> SectionData::queryRecord(const Statement& s, ScalarFailure onFailure)
{
    m_lastReader = s.member;
    try {
        m_first.read(*m_database, s.sql, s.columns.size(), [&](std::size_t i) { return s.columns[i]; });
        std::vector<std::string> out;
        for (std::size_t i = 0; i < s.columns.size(); ++i)
            out.push_back(m_first.take(i));
        return out;
    } catch (...) {
        if (onFailure == ScalarFailure::RemoveBinds) {
            m_computeFailure = std::current_exception();
            unsetBAIND_VALUE();
        }
        failure(s.member);
        return std::nullopt;
    }
}

std::string SectionData::value(int row, int pair, int f) const
{
    // stored is read first, so an out-of-range row throws before the restart test runs.
    const std::string& v = stored(row, f);
    if (!m_desc.record[static_cast<std::size_t>(f)].pointInTime && isRestart(pair))
        return {};
    return v;
}

const std::string& SectionData::stored(int row, int f) const
{
    // at() throws std::out_of_range for a row or field out of range instead of reading past the
    // store.
    return m_rows.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(f));
}

bool SectionData::isRestart(int pair) const
{
    if (!m_snapId)
        throw std::logic_error("not initialised");
    // Throws std::logic_error before Initialize.
    return m_snapId->REPORT_STATUS(pair) == kRestart;
}

const Statement& SectionData::statement(const NamedGetter& getter, std::string_view form) const
{
    for (const Statement* s : ownGetter(m_desc, getter).statements)
        if (s->form == form)
            return *s;
    throw std::logic_error("no statement for " + std::string(getter.member()) + " of form " + std::string(form));
}

// Runtime counterpart of fieldIndex; it throws std::logic_error, which the calling getter's try
// turns into its box.
int SectionData::field(std::string_view name) const
{
    for (std::size_t i = 0; i < m_desc.record.size(); ++i)
        if (m_desc.record[i].name == name)
            return static_cast<int>(i);
    throw std::logic_error("no field " + std::string(name));
}

void SectionData::appendRow()
{
    // A new row holds one empty string per record field.
    m_rows.emplace_back(m_desc.record.size());
}

std::span<std::string> SectionData::lastRow()
{
    // Needs at least one row; callers append a row before using this.
    return m_rows.back();
}

void SectionData::reserveRows(int rows)
{
    // Zero or negative counts reserve nothing; otherwise room is added on top of the rows already
    // stored.
    if (rows > 0)
        m_rows.reserve(m_rows.size() + static_cast<std::size_t>(rows));
}

void SectionData::copyColumns(const Statement& s, const oradb::OraDynaset& rs, std::span<std::string> row) const
{
    // The select list mostly names the columns in the order they are read.
    if (s.columns.empty()) {
        for (std::size_t i = 0; i < m_desc.record.size(); ++i)
            row[i] = rs.FieldValue(m_desc.record[i].name, i);
        return;
    }
    for (std::size_t i = 0; i < s.columns.size(); ++i)
        row[static_cast<std::size_t>(field(s.columns[i]))] = rs.FieldValue(s.columns[i], i);
}

void SectionData::clearColumns(const Statement& s, std::span<std::string> row) const
{
    if (s.columns.empty()) {
        for (std::string& v : row)
            v.clear();
        return;
    }
    for (std::string_view c : s.columns)
        row[static_cast<std::size_t>(field(c))].clear();
}

bool SectionData::endRead(oradb::ReadScope& read)
{
    // m_lastReader is the member whose statement ran last, so the box names that member.
    return endReadOrShowBox(read, m_desc.name, m_lastReader);
}

void SectionData::failure(std::string_view member) const
{
    // The database pointer may be null before Initialize; it is passed as it is.
    logFailureAndShowBox(m_desc.name, member, m_database.get());
}

} // namespace section

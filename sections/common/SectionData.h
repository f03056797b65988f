#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "GetterRegistry.h"
#include "MetricTable.h"
#include "SectionDescriptor.h"

class clsSnapId;

namespace section {

// The machinery every section data class shares: binding the pair's keys on
// the shared database, running statements into the row store, the "DB
// RESTART" rules and the failure path with its "(class){member} Error" box.
// A section class derives from it, holds its descriptor and keeps the public
// names of its section (getREDO_SIZE, REDO_SIZE_S, ...) as one-line calls.
//
// Every member but Initialize, rownum and the value readers catches every
// error: it shows its message box (critical icon) and returns false. A getter's
// failure path first releases its result set and removes the bind parameters.
// Runs on the UI thread only; at most one class is bound at a time, since all
// of them bind B1 to B4 on the one database.
class SectionData {
public:
    virtual ~SectionData() = default;
    SectionData(const SectionData&) = delete;
    SectionData& operator=(const SectionData&) = delete;

    // Keeps the database, the interval list (which must outlive the object)
    // and the major version; empties the rows. No failure path.
    void Initialize(std::shared_ptr<oradb::OraDatabase> database, const clsSnapId& snapId,
                    const std::string& version = {});

    // Binds B1 to B4, then the class's further keys in the order of its bind
    // list; a class that binds a key in another form than given declares its
    // own setBAIND_VALUE.
    template <class... Keys>
    bool setBAIND_VALUE(const std::string& dbid, const std::string& instanceNumber, const std::string& startSnapId,
                        const std::string& endSnapId, const Keys&... keys)
    {
        return bind({dbid, instanceNumber, startSnapId, endSnapId, std::string(keys)...});
    }
    bool unsetBAIND_VALUE();
    int rownum() const { return static_cast<int>(m_rows.size()); }
    // Room for `rows` rows ahead of a run that appends them one by one.
    void reserveRows(int rows);

    // Runs the getter of that name for pair i, as its Fetch kind says: its
    // statement, or where it has one form per version, the form of the
    // version or else of the highest version below it (none: the getter
    // fails). Throws std::logic_error when the class has no such
    // getter.
    bool get(std::string_view member, int pair);
    // The same for a getter looked up before (lookUpGetter): no name is
    // compared.
    bool get(const GetterRef& getter, int pair);

    // Ends a read scope the getters ran in, looking at the read (ReadScope::
    // end) before its rows are used: when they cannot be trusted, the box of
    // the getter that read last and false.
    bool endRead(oradb::ReadScope& read);

    // Binds pair i of the interval list (START_DBID, START_INSTANCE_NUMBER,
    // START_SNAP_ID, END_SNAP_ID), then the class's further keys.
    virtual bool bindPair(int pair, const std::vector<std::string>& keys);

    // A column property: "" for a "DB RESTART" pair unless the field is
    // point-in-time, else the stored text. Throws std::out_of_range for a row
    // outside 0 .. rownum() - 1 or a pair outside the list.
    std::string value(int row, int pair, int field) const;
    // The stored text, with no status test.
    const std::string& stored(int row, int field) const;

    const ClassDescriptor& descriptor() const { return m_desc; }
    const std::string& version() const { return m_version; }
    const clsSnapId& snapId() const { return *m_snapId; }
    bool isRestart(int pair) const;

    // How a computed value's statement fails: show its box and return the
    // fallback, leaving the parameters (KeepBinds), or remove them first so
    // that the bind itself fails too (RemoveBinds).
    enum class ScalarFailure { KeepBinds, RemoveBinds };

protected:
    explicit SectionData(const ClassDescriptor& descriptor);

    // setBAIND_VALUE: Add every parameter, then every server type, then the
    // keys' values in order, then the computed values; a single-row class
    // then appends its row. A failure leaves the names already added.
    bool bind(std::span<const std::string> keys);
    bool bind(std::initializer_list<std::string> keys) { return bind(std::span<const std::string>(keys.begin(), keys.size())); }

    // Runs one getter's statement for pair i, as its Fetch kind says.
    bool fetch(const Statement& statement, int pair);
    // getALL of a metric table: the getters of every row the version shows,
    // in the table's order, stopping at the first failure (on a version
    // other than "9", "10" and "11", of every row). The getters are the
    // table's as the program's registry resolved them when the catalogue was
    // built.
    bool fetchTable(std::span<const Metric> table, int pair);

    // A getter whose text depends on the major version: runs the member's
    // statement whose form is version(). For a version without one, a
    // keyed getter still appends its empty row, and then the getter either
    // succeeds having run nothing (Skip) or fails through its own failure
    // path, unbinding and showing its box (Fail).
    enum class NoVariant { Skip, Fail };
    bool fetchForVersion(const NamedGetter& getter, int pair, NoVariant ifNone);
    bool fetchForVersion(const GetterRef& getter, int pair, NoVariant ifNone);

    // The value of a computed bind parameter, called by bind() after the keys
    // are set. By default it runs the class's statement for it (see
    // computingStatement) and, when that fails, removes every parameter, shows
    // the statement member's box and returns "-1" ("" for a STRING
    // parameter), so that setting the value fails and bind() shows its own
    // box too, logged with the statement's reason (not the parameter it
    // removed). A class whose parameter fails otherwise overrides it.
    virtual std::string computeBind(std::string_view name);

    std::string queryScalar(const Statement& statement, ScalarFailure onFailure,
                            const std::string& fallback = "-1");
    // The statement's columns (in the order it lists them) of its first
    // record, for a statement that values several computed parameters at
    // once; nothing after a failure handled as by queryScalar.
    std::optional<std::vector<std::string>> queryRecord(const Statement& statement, ScalarFailure onFailure);
    // The "(class){member} Error" box, for a member that fails on its own.
    void showFailure(std::string_view member) const { failure(member); }

    // The getter's statement of that form ("" for one without); a getter of
    // another class, or no such form, throws std::logic_error.
    const Statement& statement(const NamedGetter& getter, std::string_view form = {}) const;
    int field(std::string_view name) const;

private:
    // The first row of a result, kept as the rows go by without holding them:
    // per column asked for, its text or NULL, read back in order as from a
    // result set positioned on its first row (and failing alike).
    class FirstRow {
    public:
        // Runs sql and keeps the columns aliased name(0) .. name(count - 1)
        // of its first row (an empty alias: its first column). Returns the
        // number of rows. Throws OraError as the query does.
        template <class Name>
        long read(oradb::OraDatabase& db, std::string_view sql, std::size_t count, const Name& name);
        // Column i's text, taken: throws OraError when there was no row, no
        // such column or a NULL.
        std::string take(std::size_t i);

    private:
        struct Cell {
            std::string_view alias;
            bool found = false;
            std::optional<std::string> value;
        };
        std::vector<Cell> m_cells;
        long m_rows = 0;
    };
    long readFirst(const Statement& s);

    void appendRow();
    // The last row's fields.
    std::span<std::string> lastRow();
    void copyFirst(const Statement& s, std::span<std::string> row);
    void copyColumns(const Statement& s, const oradb::OraDynaset& rs, std::span<std::string> row) const;
    void clearColumns(const Statement& s, std::span<std::string> row) const;
    void failure(std::string_view member) const;

    const ClassDescriptor& m_desc;
    std::shared_ptr<oradb::OraDatabase> m_database;
    const clsSnapId* m_snapId = nullptr;
    std::string m_version;
    std::vector<std::vector<std::string>> m_rows;
    FirstRow m_first;
    std::string_view m_lastReader = "get"; // the member whose statement ran last
    // The failure of the computed value that removed the parameters, for the
    // box setBAIND_VALUE then shows (bind).
    std::exception_ptr m_computeFailure;
};

} // namespace section

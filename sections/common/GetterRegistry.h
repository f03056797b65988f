#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "MetricTable.h"
#include "SectionDescriptor.h"

// Getters run by their names, resolved to their statements once: when the
// catalogue is built, at start-up, so that a name a class lacks stops the
// program there instead of failing at a draw, and a draw compares no name.
namespace section {

// A getter looked up once by its name: its member and the statements of its
// forms, in the class's order.
struct GetterRef {
    std::string_view member;
    std::vector<const Statement*> statements;
};

// The getter `member` of the class; std::logic_error naming it and the class
// when the class has none (a misspelt name).
GetterRef lookUpGetter(const ClassDescriptor& c, std::string_view member);

// How many look-ups by name lookUpGetter has made since the program started:
// a draw after start-up makes none.
long getterLookUps();

using DescriptorOf = const ClassDescriptor& (*)();

class GetterRegistry;

// A getter a class's own code runs by its name (the form of a version, a
// statement a macro names). Declared at namespace scope beside the class, it
// is registered as it is made and resolved with every other when the
// catalogue is built:
//   const section::NamedGetter kAll{&clsX::descriptor, "getX_ALL"};
//   bool clsX::getX_ALL(int pair) { return fetchForVersion(kAll, pair, NoVariant::Skip); }
// Used before that (a test running the class alone), it resolves itself.
class NamedGetter {
public:
    NamedGetter(DescriptorOf cls, std::string_view member);
    NamedGetter(DescriptorOf cls, std::string_view member, GetterRegistry& registry);
    NamedGetter(const NamedGetter&) = delete;
    NamedGetter& operator=(const NamedGetter&) = delete;

    // The getter; std::logic_error when the class has no getter so named.
    const GetterRef& ref() const;
    const ClassDescriptor& cls() const { return m_cls(); }
    std::string_view member() const { return m_member; }

private:
    DescriptorOf m_cls;
    std::string_view m_member;
    mutable std::once_flag m_once;
    mutable GetterRef m_ref;
};

// The getters of every row of a metric table, in the table's order.
struct TableGetters {
    std::vector<std::vector<GetterRef>> rows;
};

// Every getter run by name: the named getters and the metric tables that
// getALL runs. resolveAll() resolves them (the catalogue calls it on the
// program's registry when it is built); a table a getALL runs unregistered
// (a test's own class) is resolved at its first use.
class GetterRegistry {
public:
    void add(const NamedGetter& getter);
    void addTable(DescriptorOf cls, std::span<const Metric> table);
    // Resolves every getter registered: std::logic_error naming the first
    // name its class lacks.
    void resolveAll();
    // The resolved getters of a table, resolving it here when nothing has.
    const TableGetters& table(const ClassDescriptor& cls, std::span<const Metric> table);
    std::size_t namedCount() const;

private:
    struct Table {
        DescriptorOf cls = nullptr;
        std::span<const Metric> metrics;
        std::unique_ptr<TableGetters> getters;
    };
    static std::unique_ptr<TableGetters> resolveTable(const ClassDescriptor& cls, std::span<const Metric> table);

    mutable std::mutex m_mutex;
    std::vector<const NamedGetter*> m_named;
    std::map<const Metric*, Table> m_tables;
};

// The program's registry.
GetterRegistry& getterRegistry();

// Every computed bind parameter of the class has the statement that values
// it: the member its `computedBy` names, else "get" and its name in upper
// case. std::logic_error naming the statement, the parameter and the class
// otherwise; the catalogue checks every class of every section when it is
// built.
void checkComputedBinds(const ClassDescriptor& c);

} // namespace section

#include "GetterRegistry.h"

#include <stdexcept>
#include <string>

namespace section {
namespace {

std::atomic<long> g_lookUps{0};

} // namespace

GetterRef lookUpGetter(const ClassDescriptor& c, std::string_view member)
{
    g_lookUps.fetch_add(1, std::memory_order_relaxed);
    GetterRef out;
    for (const Statement& s : c.statements)
        if (s.member == member)
            out.statements.push_back(&s);
    if (out.statements.empty())
        throw std::logic_error("no getter " + std::string(member) + " in " + std::string(c.name));
    // The class's own text: the name asked with may not outlive the call.
    out.member = out.statements.front()->member;
    return out;
}

long getterLookUps() { return g_lookUps.load(std::memory_order_relaxed); }

NamedGetter::NamedGetter(DescriptorOf cls, std::string_view member) : NamedGetter(cls, member, getterRegistry()) {}

NamedGetter::NamedGetter(DescriptorOf cls, std::string_view member, GetterRegistry& registry)
    : m_cls(cls), m_member(member)
{
    registry.add(*this);
}

const GetterRef& NamedGetter::ref() const
{
    std::call_once(m_once, [this] { m_ref = lookUpGetter(m_cls(), m_member); });
    return m_ref;
}

void GetterRegistry::add(const NamedGetter& getter)
{
    const std::lock_guard lock(m_mutex);
    m_named.push_back(&getter);
}

void GetterRegistry::addTable(DescriptorOf cls, std::span<const Metric> table)
{
    const std::lock_guard lock(m_mutex);
    m_tables.try_emplace(table.data(), Table{cls, table, nullptr});
}

std::unique_ptr<TableGetters> GetterRegistry::resolveTable(const ClassDescriptor& cls, std::span<const Metric> table)
{
    auto out = std::make_unique<TableGetters>();
    out->rows.reserve(table.size());
    for (const Metric& m : table) {
        std::vector<GetterRef> refs;
        for (const std::string& name : gettersOf(m))
            refs.push_back(lookUpGetter(cls, name));
        out->rows.push_back(std::move(refs));
    }
    return out;
}

void GetterRegistry::resolveAll()
{
    std::vector<const NamedGetter*> named;
    {
        const std::lock_guard lock(m_mutex);
        named = m_named;
        for (auto& [first, t] : m_tables)
            if (!t.getters)
                t.getters = resolveTable(t.cls(), t.metrics);
    }
    for (const NamedGetter* g : named)
        g->ref();
}

const TableGetters& GetterRegistry::table(const ClassDescriptor& cls, std::span<const Metric> table)
{
    const std::lock_guard lock(m_mutex);
    auto [it, added] = m_tables.try_emplace(table.data(), Table{nullptr, table, nullptr});
    if (!it->second.getters)
        it->second.getters = resolveTable(cls, table);
    return *it->second.getters;
}

std::size_t GetterRegistry::namedCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_named.size();
}

void checkComputedBinds(const ClassDescriptor& c)
{
    for (const BindParam& p : c.binds) {
        if (p.source != BindSource::Computed)
            continue;
        std::string member(p.computedBy);
        if (member.empty()) {
            member = "get";
            for (char ch : p.name)
                member += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
        }
        bool found = false;
        for (const Statement& s : c.statements)
            found = found || s.member == member;
        if (!found)
            throw std::logic_error("no statement " + member + " for the computed bind " + std::string(p.name) +
                                   " in " + std::string(c.name));
    }
}

GetterRegistry& getterRegistry()
{
    static GetterRegistry registry;
    return registry;
}

} // namespace section

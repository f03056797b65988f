/*
 * Runs each Oracle query through parsing, the rewrite passes and the SQLite emitter, in one of
 * three ways. translate() keeps each result in a process-wide cache keyed by the exact text,
 * behind a mutex. translateWith() runs only the passes its options leave on. translateInOrder()
 * runs every pass in a caller-given order. eachSwitchOff() and everySwitchOff() build the options
 * that turn off optional passes and number binds.
 */
#include "Translator.h"

#include "OracleFunctions.h"
#include "Parser.h"
#include "SqliteEmitter.h"
#include "rewrite/Rewrites.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace oradb::xlate {

const Translation& translate(std::string_view oracleSql)
{
    // Function-local statics, so they are initialised once, thread-safely. Entries are never
    // removed, and map nodes and unique_ptr targets do not move, so returned references stay
    // valid.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Translation>, std::less<>> cache;
    {
        std::lock_guard lock(mutex);
        auto it = cache.find(oracleSql);
        if (it != cache.end())
            return *it->second;
    }
    // The lock is not held while translating, so other texts proceed in parallel. A throw caches
    // nothing.
    Emitted emitted = emitSqlite(*rewrite::rewriteAll(parseQuery(oracleSql)), true);
    auto t = std::make_unique<Translation>();
    t->sql = std::move(emitted.sql);
    t->binds = std::move(emitted.binds);
    t->columnNames = std::move(emitted.columnNames);
    t->numberBinds = std::move(emitted.numberBinds);
    std::lock_guard lock(mutex);
    // When two threads translated the same text, emplace keeps the first entry and drops the
    // second, so both return the cached one.
    auto [it, inserted] = cache.emplace(std::string(oracleSql), std::move(t));
    return *it->second;
}

Translation translateWith(std::string_view oracleSql, const TranslateOptions& options)
{
    QueryPtr q = parseQuery(oracleSql);
    for (std::size_t i = 0; i < rewrite::kPassCount; ++i)
        if (options.runs(i))
            q = rewrite::kPasses[i].run(std::move(q));
    Emitted emitted = emitSqlite(*q, options.numberBinds);
    return {std::move(emitted.sql), std::move(emitted.binds), std::move(emitted.columnNames),
            std::move(emitted.numberBinds)};
}

Translation translateInOrder(std::string_view oracleSql, std::span<const std::size_t> order)
{
    // Each index must be in range and appear once, and every bit must be set at the end. With
    // three passes, {0,2} leaves bit 1 unset and throws; {0,2,2} throws on the repeat.
    std::bitset<rewrite::kPassCount> seen;
    for (std::size_t i : order) {
        if (i >= rewrite::kPassCount || seen.test(i))
            throw std::invalid_argument("a pass order that is not every pass once");
        seen.set(i);
    }
    if (!seen.all())
        throw std::invalid_argument("a pass order that is not every pass once");
    QueryPtr q = parseQuery(oracleSql);
    for (std::size_t i : order)
        q = rewrite::kPasses[i].run(std::move(q));
    Emitted emitted = emitSqlite(*q, true);
    return {std::move(emitted.sql), std::move(emitted.binds), std::move(emitted.columnNames),
            std::move(emitted.numberBinds)};
}

std::vector<std::pair<std::string_view, TranslateOptions>> eachSwitchOff()
{
    std::vector<std::pair<std::string_view, TranslateOptions>> out;
    // Only optional passes get an entry, in kPasses order, followed by "numberBinds" alone.
    for (std::size_t i = 0; i < rewrite::kPassCount; ++i)
        if (rewrite::kPasses[i].optional)
            out.emplace_back(rewrite::kPasses[i].name, TranslateOptions().without(rewrite::PassName::at(i)));
    out.emplace_back("numberBinds", TranslateOptions{.numberBinds = false});
    return out;
}

TranslateOptions everySwitchOff()
{
    TranslateOptions out{.numberBinds = false};
    for (std::size_t i = 0; i < rewrite::kPassCount; ++i)
        if (rewrite::kPasses[i].optional)
            out.without(rewrite::PassName::at(i));
    return out;
}

void registerOracleFunctions(sqlite3* db)
{
    registerFunctions(db);
}

} // namespace oradb::xlate

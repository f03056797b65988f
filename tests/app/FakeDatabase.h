#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/oradb/OraDatabase.h"

// A database whose queries answer from a callback, for the list classes'
// tests that care about what is bound and what comes back, not about SQL.
struct FakeQuery {
    std::string sql;
    std::map<std::string, std::pair<int, std::string>> binds; // name -> (server type, value)
};

using FakeAnswer = std::function<std::unique_ptr<oradb::OraDynaset>(const FakeQuery&)>;

class FakeBackend : public oradb::Backend {
public:
    FakeBackend(FakeAnswer answer, std::vector<FakeQuery>* log) : m_answer(std::move(answer)), m_log(log) {}
    std::unique_ptr<oradb::OraDynaset> query(std::string_view sql, const oradb::OraParameters& params) override
    {
        FakeQuery q{std::string(sql), {}};
        for (const char* name : {"B1", "B2", "B3", "B4"}) {
            if (const auto* p = params.find(name))
                q.binds[name] = {p->serverType(), p->value()};
        }
        if (m_log)
            m_log->push_back(q);
        return m_answer(q);
    }

private:
    FakeAnswer m_answer;
    std::vector<FakeQuery>* m_log;
};

inline std::shared_ptr<oradb::OraDatabase> fakeDatabase(FakeAnswer answer, std::vector<FakeQuery>* log = nullptr)
{
    return std::make_shared<oradb::OraDatabase>(std::make_unique<FakeBackend>(std::move(answer), log));
}

using FakeRow = std::vector<std::optional<std::string>>;

inline FakeAnswer rowsAnswer(std::vector<std::string> columns, std::vector<FakeRow> rows)
{
    return [columns, rows](const FakeQuery&) { return std::make_unique<oradb::OraDynaset>(columns, rows); };
}

inline FakeAnswer failingAnswer()
{
    return [](const FakeQuery&) -> std::unique_ptr<oradb::OraDynaset> {
        throw oradb::OraError::ora(942, "table or view does not exist");
    };
}

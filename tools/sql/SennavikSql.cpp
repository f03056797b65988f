// sennavik-sql FILE SQL [--num NAME=VALUE]... [--str NAME=VALUE]...
// Runs one Oracle SQL text on a repository file with the local driver, as a
// section would, and prints each row on one line: the fields in select-list
// order joined by "|", NULL as "(null)".
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraDatabase.h"

namespace {

constexpr const char* kUsage =
    "usage: sennavik-sql FILE SQL [--num NAME=VALUE]... [--str NAME=VALUE]...\n"
    "Runs SQL on the repository FILE; --num binds :NAME as a NUMBER, --str as a STRING.\n";

// One --num or --str option. serverType is ORATYPE_NUMBER for --num and ORATYPE_VARCHAR2 for
// --str, and the value stays text in both cases.
struct Bind {
    std::string name;
    std::string value;
    int serverType;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << kUsage;
        return 2;
    }
    std::vector<Bind> binds;
    // Options come in pairs after FILE and SQL, so i starts at 3 and steps by two. Anything but
    // --num or --str, or an option with nothing after it, gives the usage and exit 2.
    for (int i = 3; i < argc; i += 2) {
        const std::string option = argv[i];
        const bool number = option == "--num";
        if ((!number && option != "--str") || i + 1 >= argc) {
            std::cerr << kUsage;
            return 2;
        }
        std::string pair = argv[i + 1];
        const auto eq = pair.find('=');
        // The pair splits at the first '=', so "a=b=c" binds a to "b=c". eq == 0 refuses an empty
        // name, but an empty value such as "x=" is accepted.
        if (eq == std::string::npos || eq == 0) {
            std::cerr << "sennavik-sql: expected NAME=VALUE after " << option << ", got '" << pair << "'\n";
            return 2;
        }
        std::string name = pair.substr(0, eq);
        // Since eq is above zero the name is not empty here; dropping a leading colon lets ":id=5"
        // and "id=5" both bind :id.
        if (name.front() == ':')
            name.erase(0, 1);
        binds.push_back({name, pair.substr(eq + 1), number ? oradb::ORATYPE_NUMBER : oradb::ORATYPE_VARCHAR2});
    }

    try {
        auto db = oradb::openRepositoryFile(argv[1]);
        for (const Bind& b : binds) {
            // Each bind is added as an input with value 0, then given its server type and its text
            // value.
            db->Parameters().Add(b.name, 0, oradb::ORAPARM_INPUT);
            db->Parameters()(b.name).setServerType(b.serverType);
            db->Parameters()(b.name).setValue(b.value);
        }
        auto rows = db->DbCreateDynaset(argv[2], oradb::ORADYN_DEFAULT_OPTIONS);
        // The column count is read once from the select list and used for every row.
        const std::size_t n = rows->columnNames().size();
        std::string line;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            line.clear();
            for (std::size_t c = 0; c < n; ++c) {
                const oradb::OraField f = rows->fieldAt(c);
                if (c)
                    line += '|';
                line += f.isNull() ? "(null)" : f.value();
            }
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), stdout);
        }
    } catch (const std::exception& e) {
        // Rows already printed are flushed before the message, so they stay complete on stdout.
        std::fflush(stdout);
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}

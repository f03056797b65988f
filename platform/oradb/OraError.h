#pragma once

#include <stdexcept>
#include <string>

namespace oradb {

// The one exception type of the access layer. what() is the whole Oracle-style
// message ("ORA-00942: table or view does not exist"); code() is its number
// (942), or 0 for a failure that Oracle has no number for (reading a NULL as
// text, reading a field with no current row).
class OraError : public std::runtime_error {
public:
    OraError(int code, const std::string& message);
    int code() const noexcept { return m_code; }

    // Builds "ORA-%05d: text".
    static OraError ora(int code, const std::string& text);

    // What the error log adds to what(): where it happened ("statement on
    // 'LIVE' as PERFSTAT") and why, when the message alone does not say
    // (the call time-out that ended it). Parts are joined with "; ".
    const std::string& context() const noexcept { return m_context; }
    void addContext(const std::string& part);

private:
    int m_code;
    std::string m_context;
};

} // namespace oradb

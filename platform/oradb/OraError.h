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

private:
    int m_code;
};

} // namespace oradb

#include "OraError.h"

#include <cstdio>

namespace oradb {

OraError::OraError(int code, const std::string& message)
    : std::runtime_error(message), m_code(code)
{
}

OraError OraError::ora(int code, const std::string& text)
{
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
    return OraError(code, prefix + text);
}

void OraError::addContext(const std::string& part)
{
    if (part.empty())
        return;
    m_context += (m_context.empty() ? "" : "; ") + part;
}

} // namespace oradb

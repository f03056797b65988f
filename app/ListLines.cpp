#include "ListLines.h"

#include "session/clsDbInstance.h"
#include "session/clsSnapId.h"

namespace listlines {
namespace {

// Characters, not bytes: a Japanese name counts one per character.
int length(const std::string& utf8)
{
    int n = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80)
            ++n;
    }
    return n;
}

// The first n characters.
std::string firstChars(const std::string& utf8, int n)
{
    std::size_t end = 0;
    for (int seen = 0; end < utf8.size(); ++end) {
        if ((static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80 && seen++ == n)
            break;
    }
    return utf8.substr(0, end);
}

} // namespace

const char* const kDbInstanceHeader =
    "               DBID           DB_NAME          VERSION    INSTANCE_NUMBER     INSTANCE_NAME         HOST_NAME       RAC";
const char* const kSnapIdHeader = "  START TIME             END TIME            START ID    END ID    STATUS";

std::string rightAligned(const std::string& value, int width)
{
    const int pad = width - length(value);
    return pad > 0 ? std::string(static_cast<std::size_t>(pad), ' ') + value : value;
}

std::string leftAligned(const std::string& value, int width)
{
    const int pad = width - length(value);
    return pad > 0 ? value + std::string(static_cast<std::size_t>(pad), ' ') : value;
}

std::string separatedColumn(const std::string& value, int width)
{
    if (length(value) < width)
        return rightAligned(value, width);
    std::string out(1, ' ');
    out += firstChars(value, width - 1);
    return out;
}

std::string dbInstanceLine(const clsDbInstance& list, int i)
{
    return separatedColumn(list.dbid(i), 18) + separatedColumn(list.DB_NAME(i), 18)
        + separatedColumn(list.VERSION(i), 18) + separatedColumn(list.INSTANCE_NUMBER(i), 18)
        + separatedColumn(list.INSTANCE_NAME(i), 18) + separatedColumn(list.HOST_NAME(i), 18)
        + separatedColumn(list.PARALLEL(i), 10);
}

std::string snapIdLine(const clsSnapId& list, int i)
{
    return rightAligned(list.START_SNAP_TIME(i), 20) + "   " + rightAligned(list.END_SNAP_TIME(i), 20)
        + rightAligned(list.START_SNAP_ID(i), 10) + rightAligned(list.END_SNAP_ID(i), 10) + "   "
        + leftAligned(list.REPORT_STATUS(i), 15);
}

} // namespace listlines

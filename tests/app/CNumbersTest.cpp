// A desktop whose C library locale writes a decimal comma: the application
// object takes it over (setlocale(LC_ALL, "")), and keepCNumbers gives the
// program's number texts their point back. Runs where such a locale is
// installed (glibc's de_DE.UTF-8, or one made with localedef and LOCPATH);
// elsewhere it is skipped.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include <QByteArray>
#include <QtGlobal>

#include "app/CNumbers.h"
#include "platform/oradb/CallTimeout.h"

namespace {

TEST(CNumbers, NumberTextsKeepTheirPointUnderACommaDecimalDesktop)
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const std::optional<QByteArray> timeout =
        qEnvironmentVariableIsSet("SENNAVIK_CALL_TIMEOUT") ? std::optional(qgetenv("SENNAVIK_CALL_TIMEOUT")) : std::nullopt;
    struct Restore {
        const std::string& locale;
        const std::optional<QByteArray>& timeout;
        ~Restore()
        {
            std::setlocale(LC_NUMERIC, locale.c_str());
            if (timeout)
                qputenv("SENNAVIK_CALL_TIMEOUT", *timeout);
            else
                qunsetenv("SENNAVIK_CALL_TIMEOUT");
        }
    } restore{before, timeout};

    bool comma = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = std::string(std::localeconv()->decimal_point) == ",";
            if (comma)
                break;
        }
    if (!comma)
        GTEST_SKIP() << "no comma-decimal locale installed";

    keepCNumbers();
    EXPECT_EQ(std::strtod("0.25", nullptr), 0.25);
    qputenv("SENNAVIK_CALL_TIMEOUT", "0.5");
    EXPECT_EQ(oradb::callTimeoutMs(), 500u);
    EXPECT_EQ(oradb::secondsText(1500), "1.5 s");
}

} // namespace

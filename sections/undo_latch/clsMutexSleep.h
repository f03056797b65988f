#pragma once

#include <string>

#include "sections/common/SectionData.h"

// "Mutex Sleep": every mutex type and location whose sleeps grew during a
// pair, with its sleeps and wait time, differences of STATS$MUTEX_SLEEP; a
// pair new at the end snapshot counts from 0. Oracle 10 and 11.
//
// The keyed statement compares the type with LIKE and the key followed by
// "%": a series follows every type whose name begins with the key, and takes
// the first row the database returns for it in each interval.
class clsMutexSleep : public section::SectionData {
public:
    clsMutexSleep();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"MUTEX_TYPE"}, {"LOCATION"}, {"SLEEPS"}, {"WAIT_TIME_SEC"},
    };

    // B5 becomes the key followed by "%".
    bool setBAIND_VALUE(const std::string& b1, const std::string& b2, const std::string& b3, const std::string& b4,
                        const std::string& key)
    {
        return bind({b1, b2, b3, b4, key + "%"});
    }
    bool bindPair(int pair, const std::vector<std::string>& keys) override;
    bool getMUTEX_SLEEP_ALL(int pair);
    bool getMUTEX_SLEEP_COL(int pair);
};

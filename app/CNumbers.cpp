#include "CNumbers.h"

#include <clocale>

void keepCNumbers()
{
    std::setlocale(LC_NUMERIC, "C");
}

#pragma once

// Qt's application object takes the desktop's locale into the C library
// (setlocale(LC_ALL, "") on Unix). The C library's number reading and
// writing (strtod, printf) then follows the desktop: under a locale that
// writes a decimal comma, "0.5" reads as 0 and 1.5 is written "1,5". The
// program's number texts (the repository's values bound as text, a series'
// keys, SENNAVIK_CALL_TIMEOUT, the messages' figures) are written with a
// point, so the numbers' category goes back to "C" right after the
// application object is made; every other category (texts, collation of
// the desktop) stays the desktop's.
void keepCNumbers();

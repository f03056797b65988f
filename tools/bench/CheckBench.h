#pragma once

// sennavik-bench --checks SOURCE [ROUNDS [FORM]]: what the columns' checks
// cost on write. Every repository table of SOURCE (a demo file) is copied
// (INSERT … SELECT) into an empty file of each form, the forms open at once
// and taking turns table by table, the order rotating; the process's CPU
// time is summed per form and round, and the median of the rounds' ratios
// printed with their range. The forms: "unchecked" (the statements written
// now with their column checks taken out), "before" (the checks of the form
// before, ColumnTypes::NoEmptyOrNulCheck), "now", and each of the last two
// with its RAW columns' checks taken out ("before-noraw", "now-noraw"); the
// RAW check's cost a value is a form's time less its "-noraw" one, over the
// RAW values copied. With FORM, one round into that form alone, for a count
// of the whole process's instructions (valgrind's callgrind).
int checkBenchMain(int argc, char** argv);

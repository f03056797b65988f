#pragma once

// sennavik-bench --year [FILE] [OPTIONS] (see its usage text): what a year of hourly snapshots
// costs through the window's own code paths (log-on and the first grid,
// choosing the Oracle 11 instance, row series, a statement history), each
// with the repository file first out of the page cache and then in it, and
// the peak memory of the run.
int yearBenchMain(int argc, char** argv);

// sennavik-bench --long [SNAPSHOTS]: the log-on to the first grid on one
// instance of a million snapshots (or SNAPSHOTS), and the run's peak memory.
int longInstanceBenchMain(int argc, char** argv);

#pragma once

#include <filesystem>
#include <functional>
#include <string>

class FormMain;

// sennavik-bench --year FILE --floor [N]: each row series (and the statement
// history) as the window draws it, beside the plain SQLite query that computes
// the same figures for every interval in one pass over the file, on a
// connection of its own. The two take turns N times in this process (the
// machine is shared and its speed drifts between runs); the report gives the
// median CPU time of each with its range and the median of the pairs' ratios
// with their range and their middle half (first to third quartile).
// Before timing, every figure of the drawn grid is checked against the one
// pass: a mismatch, or a comparison with too few figures to mean anything,
// fails the run.
namespace floorbench {

struct Window {
    FormMain* form = nullptr;
    std::filesystem::path file;
    // The number of message boxes shown so far (a failed series shows one).
    std::function<std::size_t()> messages;
};

// Returns the exit status: 0 when every figure matched.
int run(const Window& window, int pairs, const std::string& only);

} // namespace floorbench

// sennavik-demo: writes the demo STATSPACK repository.
#include "tools/demo/DemoGenerator.h"

#include <exception>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    // argv[0], the program name, is skipped.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = demo::parseDemoArguments(args, error);
    if (!options) {
        std::cerr << "sennavik-demo: " << error << "\n" << demo::demoUsage();
        // A parse failure exits with 2 and prints the usage after the error.
        return 2;
    }
    // A long run shows how far it got, on a terminal only: a log or a pipe
    // gets no progress lines.
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    if (terminal) {
        options->progress = [lastPercent = -1LL, out = options->outFile.string()](long long written, long long total) mutable {
            // An empty total counts as 100%. Example: with a total of 1000, writing 5 and then 8
            // rows both give 0%, so only the first redraws.
            const long long percent = total > 0 ? written * 100 / total : 100;
            if (percent == lastPercent && written != total)
                return;
            lastPercent = percent;
            std::cerr << '\r' << demo::demoProgressLine(written, total) << std::flush;
            // The final newline and the finishing notice come once, when every row is written.
            if (written == total)
                std::cerr << "\nsennavik-demo: finishing " << out << " ..." << std::endl;
        };
    }
    try {
        demo::generateDemoRepository(*options);
    } catch (const std::exception& e) {
        // Ends the unfinished progress line so the error starts on a line of its own.
        if (terminal)
            std::cerr << '\n';
        std::cerr << "sennavik-demo: " << e.what() << "\n";
        return 1;
    }
    if (terminal)
        std::cerr << "sennavik-demo: wrote " << options->outFile.string() << "\n";
    return 0;
}

// sennavik-rewrite: writes a repository of an earlier form into the form
// the program opens.
#include "tools/rewrite/RepositoryRewrite.h"

#include <iostream>

int main(int argc, char** argv)
{
    // The program name is dropped, so args holds only the flags and the two paths the parser
    // reads.
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = rewrite::parseRewriteArguments(args, error);
    if (!options) {
        std::cerr << "sennavik-rewrite: " << error << "\n" << rewrite::rewriteUsage();
        // Exit codes are 2 for unusable arguments, 1 for a RewriteError and 0 once the file is
        // written; any other exception is not caught here.
        return 2;
    }
    try {
        const long long rows = rewrite::rewriteRepository(*options);
        std::cout << "sennavik-rewrite: wrote " << options->to.string() << " (" << rows << " rows)\n";
    } catch (const rewrite::RewriteError& e) {
        std::cerr << "sennavik-rewrite: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

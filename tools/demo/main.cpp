// sennavik-demo: writes the demo STATSPACK repository.
#include "tools/demo/DemoGenerator.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = demo::parseDemoArguments(args, error);
    if (!options) {
        std::cerr << "sennavik-demo: " << error << "\n" << demo::demoUsage();
        return 2;
    }
    try {
        demo::generateDemoRepository(*options);
    } catch (const std::exception& e) {
        std::cerr << "sennavik-demo: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

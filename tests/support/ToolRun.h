#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fixture {

// What a tool run printed and how it ended.
struct ToolRun {
    int status = -1; // the exit status, -1 when a signal ended it
    std::string out;
    std::string err;
};

// Starts the program `tool` with `args`, no shell in between, its standard
// output and error going to the files named (made or emptied). Its process id.
inline pid_t startProgram(const std::filesystem::path& tool, std::vector<std::string> args,
                          const std::filesystem::path& outFile, const std::filesystem::path& errFile)
{
    args.insert(args.begin(), tool.string());
    const pid_t pid = fork();
    if (pid == 0) {
        const int o = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(o, 1);
        dup2(e, 2);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(tool.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

// The built tool `name`: beside the test binary.
inline std::filesystem::path builtTool(const std::string& name)
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

// Starts the built tool `name` as startProgram does.
inline pid_t startBuiltTool(const std::string& name, std::vector<std::string> args,
                            const std::filesystem::path& outFile, const std::filesystem::path& errFile)
{
    return startProgram(builtTool(name), std::move(args), outFile, errFile);
}

// Runs the program `tool` with `args`; its output goes through two files in
// `scratch`, removed after.
inline ToolRun runProgram(const std::filesystem::path& tool, const std::filesystem::path& scratch,
                          std::vector<std::string> args)
{
    namespace fs = std::filesystem;
    const fs::path outFile = scratch / "tool.out", errFile = scratch / "tool.err";
    const pid_t pid = startProgram(tool, std::move(args), outFile, errFile);
    const auto slurp = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    ToolRun run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = slurp(outFile);
    run.err = slurp(errFile);
    fs::remove(outFile);
    fs::remove(errFile);
    return run;
}

// Runs the built tool `name` (beside the test binary), as runProgram.
inline ToolRun runBuiltTool(const std::string& name, const std::filesystem::path& scratch,
                            std::vector<std::string> args)
{
    return runProgram(builtTool(name), scratch, std::move(args));
}

} // namespace fixture

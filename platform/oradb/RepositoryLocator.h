#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace oradb {

// Where the local driver looks for repository files: NAME.db answers to the TNS
// name NAME (case-insensitively). By default the per-user folder
// ($XDG_DATA_HOME or ~/.local/share)/sennavik/repositories, then the bundled
// "demo" folder beside the executable. The program and tests may replace it.
void setRepositoryFolders(std::vector<std::filesystem::path> folders);
const std::vector<std::filesystem::path>& repositoryFolders();

// The default folders, from the environment as it is now.
std::vector<std::filesystem::path> defaultRepositoryFolders();

// The file that answers to a TNS name, or nothing. A name holding a path
// separator or ".." never matches.
std::optional<std::filesystem::path> findRepository(const std::string& tnsName);

} // namespace oradb

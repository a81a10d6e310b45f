#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Renames `file` and its SQLite -wal and -shm files, those of them that exist, to
// `<file>.corrupt-YYYYMMDD-HHMMSS` (plus `-2`, `-3`, ... if that is taken) in the same folder.
// Returns the new name of `file`, or nothing with `error` set when a rename failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error);

}  // namespace engine

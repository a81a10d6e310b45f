#pragma once
// Baked navigation meshes kept on disk, so that a level the program has baked before loads
// without the bake. A file holds one mesh under the key of the geometry and settings it was
// baked from, with a checksum: a damaged, foreign or truncated file is said so in the log and
// baked again, never loaded.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

std::optional<std::vector<unsigned char>> ReadCachedNavMesh(const std::filesystem::path& dir,
                                                            uint64_t key);
// Written whole or not at all (a new file renamed into place); a failure is logged.
void WriteCachedNavMesh(const std::filesystem::path& dir, uint64_t key,
                        const std::vector<unsigned char>& data);

}  // namespace engine

#pragma once
// The recording every window session makes of itself, in the data folder's recordings/ (the
// last 20 sessions are kept): the header when the session starts, the input events as they
// pass the input door, each frame's time, and every second of game time a checkpoint. The file
// is written as the session goes, so a session that is killed leaves all but its last moments.
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/replay/RecordingFile.h"

namespace engine {
class Engine;
class Store;
}  // namespace engine

namespace app::replay {

inline constexpr int kKeptRecordings = 20;

class SessionRecorder {
public:
    ~SessionRecorder();

    // Starts a new file (and drops the oldest beyond the last 20); false, after a log line,
    // when the folder cannot be written: the session then goes on unrecorded.
    bool Begin(const std::filesystem::path& dataDir, const RecordingHeader& header);
    // Or records into memory only (benchmarks, tests).
    void BeginInMemory(const RecordingHeader& header);

    void Event(const InputEvent& event);
    // After the frame ran with `dt`: its record, and a checkpoint once game time reached the
    // next whole second.
    void EndFrame(float dt, const engine::Engine& engine, const engine::Store& store);
    // The end mark; the file is complete.
    void End();

    const std::filesystem::path& file() const { return file_; }
    size_t bytesWritten() const { return written_; }
    int checkpoints() const { return checkpoints_; }
    // What has not reached the file yet.
    std::string TakePending();

private:
    void Flush();

    std::optional<RecordingWriter> writer_;
    std::FILE* out_ = nullptr;
    std::filesystem::path file_;
    size_t written_ = 0;
    int nextSecond_ = 0;
    int checkpoints_ = 0;
    int framesSinceFlush_ = 0;
    Snapshot last_;
};

// A header for a session of `options` starting now: the content's hash, the seed, the ads
// network's settings, the mission asked for, and the store's values.
RecordingHeader HeaderFor(const ProgramOptions& options, std::optional<MissionChoice> mission,
                          const engine::Store& store);

}  // namespace app::replay

#pragma once
// The recording file. After a header (magic, version, the content's hash, the seed, the mission
// asked for on the command line, the store as the session found it) comes one record after
// another: names as they are first used, each frame's input events and then its frame time,
// after a frame a checkpoint (the state hash and the entries that changed since the last one),
// and an end mark when the session closed the file. A session killed halfway leaves a file that
// reads up to its last whole frame.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/Program.h"
#include "app/replay/Bytes.h"
#include "app/replay/InputEvent.h"
#include "app/replay/StateSnapshot.h"
#include "engine/store/StoreValue.h"

namespace app::replay {

// 2: a controller plugged in or pulled out is an event.
inline constexpr uint32_t kRecordingVersion = 2;
inline constexpr std::string_view kRecordingMagic = "OUTPOSTR";

struct RecordingHeader {
    uint32_t version = kRecordingVersion;
    uint64_t contentHash = 0;
    uint64_t seed = 0;
    float adFill = 1;  // the simulated ads network's settings
    std::string adError;
    std::optional<MissionChoice> mission;
    std::vector<std::pair<std::string, engine::StoreValue>> store;
};

struct RecordedFrame {
    float dt = 0;  // seconds of real time
    std::vector<InputEvent> events;  // handed on before the frame ran
};

struct Checkpoint {
    size_t frame = 0;  // index of the frame it was taken after
    int second = 0;    // whole seconds of game time then
    uint64_t hash = 0;
    SnapshotDelta delta;  // against the checkpoint before (or an empty snapshot)
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedFrame> frames;
    std::vector<Checkpoint> checkpoints;
    // Empty when the file ended with its end mark; else why reading stopped where it did.
    std::string cutShort;
};

// Encodes a session as it goes; `bytes()` grows until Take hands them to the file.
class RecordingWriter {
public:
    explicit RecordingWriter(const RecordingHeader& header);
    void Event(const InputEvent& event);
    void EndFrame(float dt);
    void Check(int second, uint64_t hash, const SnapshotDelta& delta);
    void End();

    size_t pending() const { return out_.size(); }
    std::string Take();

private:
    uint64_t Name(std::string_view name);

    ByteWriter out_;
    std::unordered_map<std::string, uint64_t> names_;
    float lastDt_ = -1;
};

struct ReadResult {
    std::optional<Recording> recording;
    std::string error;  // why there is none
};
ReadResult ReadRecording(std::string_view bytes);
ReadResult ReadRecordingFile(const std::filesystem::path& file);

// A window's frame time on a grid of 0.1 ms, which the recording stores in two or three bytes
// instead of four; the game cannot tell a step that much shorter or longer.
float GridFrameTime(double seconds);

// The content folder's files, paths and bytes, as one number: a recording made on other
// content may not replay the same.
uint64_t ContentHash(const std::filesystem::path& contentDir);

}  // namespace app::replay

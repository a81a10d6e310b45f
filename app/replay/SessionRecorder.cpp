/*
 * Writes a running session to a file in small pieces, or gathers it in memory. Begin makes room in
 * the folder, opens a new file and creates the writer; Event and EndFrame then feed that writer,
 * and Flush moves its bytes to disk. An empty `writer_` means that nothing is being recorded, and
 * the feeding calls then do nothing.
 */
#include "app/replay/SessionRecorder.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace app::replay {

namespace fs = std::filesystem;

namespace {

constexpr int kFlushFrames = 60;

// A folder that cannot be read gives an empty list, as the error code ends the loop instead of an
// exception.
std::vector<fs::path> Recordings(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".rec") files.push_back(it->path());
    // Names start with the moment they were made, so name order is age order.
    std::sort(files.begin(), files.end());
    return files;
}

void DropOldest(const fs::path& dir, int keep) {
    std::vector<fs::path> files = Recordings(dir);
    std::error_code ec;
    // With 20 files and keep 19, i = 0 passes (19 < 20) and i = 1 does not, so just the oldest
    // goes.
    for (size_t i = 0; i + keep < files.size(); ++i) fs::remove(files[i], ec);
}

fs::path NewName(const fs::path& dir) {
    const std::time_t now = std::time(nullptr);
    const std::string stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(now));
    fs::path file;
    std::error_code ec;
    for (int n = 1; n < 100; ++n) {
        // The number is padded to two digits so that 02 sorts before 10, which the age order by
        // name relies on.
        file = dir / fmt::format("session-{}-{:02}.rec", stamp, n);
        if (!fs::exists(file, ec)) break;
    }
    return file;
}

}  // namespace

RecordingHeader HeaderFor(const ProgramOptions& options, std::optional<MissionChoice> mission,
                          const engine::Store& store) {
    RecordingHeader h;
    h.contentHash = ContentHash(options.contentDir);
    h.seed = options.seed;
    h.adFill = options.adFill;
    h.adError = options.adError;
    h.mission = mission;
    store.ForEach([&](const std::string& key, const engine::StoreValue& value) {
        h.store.emplace_back(key, value);
    });
    return h;
}

SessionRecorder::~SessionRecorder() {
    if (out_) End();
}

bool SessionRecorder::Begin(const fs::path& dataDir, const RecordingHeader& header) {
    const fs::path dir = dataDir / "recordings";
    std::error_code ec;
    fs::create_directories(dir, ec);
    // One less than the limit, to leave room for the file about to be made.
    DropOldest(dir, kKeptRecordings - 1);
    file_ = NewName(dir);
    out_ = std::fopen(file_.string().c_str(), "wb");
    if (!out_) {
        engine::Log("Recording: cannot write {}; this session is not recorded", file_.string());
        return false;
    }
    writer_.emplace(header);
    // Puts the header on disk at once, so even a session killed in its first second has one.
    Flush();
    engine::Log("Recording: {}", file_.string());
    return true;
}

void SessionRecorder::BeginInMemory(const RecordingHeader& header) {
    writer_.emplace(header);
}

void SessionRecorder::Event(const InputEvent& event) {
    if (writer_) writer_->Event(event);
}

void SessionRecorder::EndFrame(float dt, const engine::Engine& engine,
                               const engine::Store& store) {
    if (!writer_) return;
    // The frame's record goes first, since a checkpoint belongs to the frame before it.
    writer_->EndFrame(dt);
    const int second = int(std::floor(engine.gameTime()));
    // With 4 awaited, a frame ending at 3.98 makes no checkpoint and one at 4.01 does. A long step
    // to 6.2 makes a single checkpoint, for second 6, and 7 is awaited next.
    if (second >= nextSecond_) {
        Snapshot now = TakeSnapshot(store);
        // The delta needs the old `last_`, so it is taken before the new snapshot replaces it.
        writer_->Check(second, HashOf(now), DeltaOf(last_, now));
        last_ = std::move(now);
        nextSecond_ = second + 1;
        ++checkpoints_;
    }
    // A paused game makes no checkpoints, so the file is also brought up to date by frames.
    if (++framesSinceFlush_ >= kFlushFrames) Flush();
}

void SessionRecorder::End() {
    if (!writer_) return;
    writer_->End();
    Flush();
    if (out_) {
        std::fclose(out_);
        out_ = nullptr;
        engine::Log("Recording: {} closed ({} bytes)", file_.string(), written_);
    }
    writer_.reset();
}

std::string SessionRecorder::TakePending() {
    return writer_ ? writer_->Take() : std::string();
}

// Without a file the bytes stay in the writer for TakePending. After a failed write both file and
// writer are dropped, which turns later calls into no-ops.
void SessionRecorder::Flush() {
    framesSinceFlush_ = 0;
    if (!out_ || !writer_) return;
    const std::string bytes = writer_->Take();
    if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size() || std::fflush(out_)) {
        engine::Log("Recording: cannot write {}; the rest of this session is not recorded",
                    file_.string());
        std::fclose(out_);
        out_ = nullptr;
        writer_.reset();
        return;
    }
    written_ += bytes.size();
}

}  // namespace app::replay

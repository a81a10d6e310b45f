// A session fed through the input door and recorded, then replayed headless: it matches to the
// end; on content where every soldier hits one point harder it stops at the second the player
// was first hit, naming the player's hit points; bad and cut recordings are told apart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/CommandLine.h"
#include "app/replay/InputSeam.h"
#include "app/replay/ReplayRun.h"
#include "app/replay/SessionRecorder.h"
#include "engine/core/Log.h"
#include "game/player/FPSPlayer.h"

namespace {

namespace fs = std::filesystem;
using namespace app;

// The arguments get a program name in front because argv[0] is not an option. argv only borrows
// pointers into args, so args must not be changed once they are taken. A negative exit code from
// the parser means the run should go on; zero or more would end the program.
CommandLine Line(std::vector<std::string> args) {
    args.insert(args.begin(), "outpost");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    ParsedCommandLine parsed = ParseCommandLine(int(argv.size()), argv.data(), out, err);
    EXPECT_LT(parsed.exitCode, 0) << err.str();
    return parsed.line;
}

// Read in binary so that a recording's bytes come through unaltered. A file that cannot be opened
// gives an empty string.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Mission 5 as a player who presses the objective's OK, walks forward now and then and looks
// about, until a soldier has hit them and two more seconds have gone by.
fs::path RecordSession(const fs::path& data) {
    CommandLine line = Line({"--env", "0", "--mission", "5", "--data-dir", data.string()});
    Program program(line.Options());
    EXPECT_TRUE(program.ChooseMission(*line.Mission(), nullptr));
    replay::InputSeam input;
    replay::SessionRecorder recorder;
    // Recording begins, and the listener is set, before the program starts, so input raised from
    // the first frame on reaches the recorder.
    EXPECT_TRUE(recorder.Begin(program.DataDir(),
                               replay::HeaderFor(program.options(), line.Mission(), program.store())));
    input.SetListener([&](const replay::InputEvent& e) { recorder.Event(e); });
    EXPECT_TRUE(program.Start());
    const float dt = replay::GridFrameTime(1.0 / 60);
    int hitAt = -1;
    float full = 0;
    // At most 3600 frames, a minute at 60 a second. A hit seen in frame 500 moves the end to frame
    // 619, so the recording holds play after the hit too.
    for (int frame = 0; frame < 60 * 60 && (hitAt < 0 || frame < hitAt + 120); ++frame) {
        if (frame == 2) input.Click("Canvas/ObjectiveP/OK");
        // Held for the first 40 of every 180 frames. The seam is told on every frame, so the
        // button is also released again.
        input.Button("Forward", frame % 180 < 40);
        input.Axis("Mouse X", frame % 300 < 20 ? 2.0f : 0.0f);
        program.SetFrameTime(dt);
        program.Frame();
        // Runs after the frame, with the same dt the program was given, so the recorder sees the
        // state that this frame's input led to.
        recorder.EndFrame(dt, program.engine(), program.store());
        game::FPSPlayer* player = game::FPSPlayer::Instan.get();
        // The starting hit points are taken after the first frame. Without a player by then, full
        // stays 0, no drop below it is seen and the check after the loop fails.
        if (frame == 0 && player) full = player->hitPoints;
        if (hitAt < 0 && player && player->hitPoints < full) hitAt = frame;
    }
    EXPECT_GE(hitAt, 0) << "no soldier hit the player";
    recorder.End();
    return recorder.file();
}

// The second of the first checkpoint at which the player's hit points had changed.
int FirstHitSecond(const fs::path& file) {
    auto read = replay::ReadRecordingFile(file);
    replay::Snapshot state;
    std::optional<replay::StateValue> start;
    for (const replay::Checkpoint& c : read.recording->checkpoints) {
        // A checkpoint holds only a delta, so each one is applied in order to the same snapshot;
        // skipping one would leave old values in it.
        replay::ApplyDelta(state, c.delta);
        for (const replay::StateEntry& e : state)
            if (e.object == "Player" && e.field == "FPSPlayer.hitPoints") {
                // The first value found becomes the baseline and equals itself, so the earliest
                // second that can be returned is that of a later checkpoint.
                if (!start) start = e.value;
                if (!replay::SameValue(*start, e.value)) return c.second;
            }
    }
    return -1;
}

// The session is recorded once and shared by the tests, which only read it. The out and err
// streams are new for each test, but gather the text of every Replay call within it.
struct ReplayTest : ::testing::Test {
    static inline fs::path dir, session;
    static void SetUpTestSuite() {
        // CTest runs each test on its own, several at a time.
        dir = fs::path(testing::TempDir()) / ("replay-test-" + std::to_string(getpid()));
        fs::remove_all(dir);
        session = RecordSession(dir / "data");
        engine::LogSink::Get().SetEcho(false);
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    std::ostringstream out, err;
    // Gives back the replay's exit code: the tests expect 0 for a match, 1 for a difference and 2
    // for a file that cannot be read as a recording.
    int Replay(const fs::path& file, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--headless", "--replay", file.string()};
        args.insert(args.end(), more.begin(), more.end());
        return replay::RunHeadlessReplay(Line(args), out, err);
    }
};

TEST_F(ReplayTest, MatchesToTheEnd) {
    ASSERT_FALSE(session.empty());
    EXPECT_EQ(Replay(session), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("replay: matched:"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("warning"), std::string::npos) << out.str();
}

TEST_F(ReplayTest, StopsAtTheSecondASoldiersHarderHitLands) {
    // Both runs are alike until a soldier's first hit, so the changed content should first show at
    // this same checkpoint. The check below also rejects -1, the answer when the hit points never
    // changed.
    const int second = FirstHitSecond(session);
    ASSERT_GT(second, 0);
    const fs::path content = dir / "content";
    // The damage is changed in a copy, so the content that other tests use stays as it is.
    fs::copy(OUTPOST_CONTENT_DIR, content, fs::copy_options::recursive);
    const std::regex damage("\"damage\": ([0-9]+)");
    for (const char* name : {"Enemy1.json", "Enemy2.json", "Enemy3.json"}) {
        const fs::path file = content / "templates" / name;
        std::string text = Slurp(file), changed;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, damage)) << file;
        // Only the digits of the file's first damage entry are replaced, so 9 can become 10
        // without harming the text around it. The match refers into text, so everything needed
        // from it is read before replace changes the string.
        text.replace(m.position(1), m.length(1), std::to_string(std::stoi(m[1]) + 1));
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before the replay loads it.
        std::ofstream(file, std::ios::binary) << text;
    }
    EXPECT_EQ(Replay(session, {"--content", content.string()}), 1) << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("recorded with other content"), std::string::npos) << text;
    EXPECT_NE(text.find("differs at second " + std::to_string(second) + " of game time"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Player FPSPlayer.hitPoints: "), std::string::npos) << text;
}

TEST_F(ReplayTest, ACutRecordingReplaysWhatItHoldsAndABadOneIsRefused) {
    const std::string whole = Slurp(session);
    const fs::path cut = dir / "cut.rec", noise = dir / "noise.rec";
    // Half the bytes keep the start of the recording but lose its end mark. The noise file is as
    // long as the whole recording, so its contents alone must get it refused.
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    std::ofstream(noise, std::ios::binary) << std::string(whole.size(), '\x5a');
    EXPECT_EQ(Replay(cut), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("whole frames it holds"), std::string::npos) << out.str();
    EXPECT_EQ(Replay(noise), 2);
    EXPECT_NE(err.str().find("not an Outpost recording"), std::string::npos) << err.str();
    EXPECT_EQ(Replay(dir / "missing.rec"), 2);
    EXPECT_NE(err.str().find("cannot open"), std::string::npos) << err.str();
}

TEST(SessionRecorder, KeepsTheLastTwentySessions) {
    const fs::path data = fs::path(testing::TempDir()) / ("recordings-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::path newest;
    // Two sessions more than the limit, so the count below holds only if older files are removed.
    // The last one begun must be among those kept.
    for (int i = 0; i < app::replay::kKeptRecordings + 2; ++i) {
        app::replay::SessionRecorder recorder;
        ASSERT_TRUE(recorder.Begin(data, app::replay::RecordingHeader{}));
        recorder.End();
        newest = recorder.file();
    }
    int kept = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(data / "recordings")) ++kept;
    EXPECT_EQ(kept, app::replay::kKeptRecordings);
    EXPECT_TRUE(fs::exists(newest));
    auto read = app::replay::ReadRecordingFile(newest);
    ASSERT_TRUE(read.recording) << read.error;
    EXPECT_EQ(read.recording->cutShort, "") << "a closed session ends with its end mark";
    fs::remove_all(data);
}

}  // namespace


// The recording file: what is written reads back the same, and a file that is short, damaged,
// random or from a newer program gives a clear message or as much as it holds, never a crash.
#include <gtest/gtest.h>

#include <random>

#include "app/replay/RecordingFile.h"

namespace {

using app::replay::Checkpoint;
using app::replay::InputEvent;
using app::replay::ReadRecording;
using app::replay::Recording;
using app::replay::RecordingHeader;
using app::replay::RecordingWriter;
using app::replay::SnapshotDelta;
using Kind = InputEvent::Kind;

// The defaults let each event name only the parts it uses; the order of the values must follow the
// order of the fields in InputEvent.
InputEvent Ev(Kind kind, std::string text = "", bool on = false, float x = 0, float y = 0) {
    return {kind, std::move(text), on, x, y};
}

// Two frames of every kind of event and frame time, and two checkpoints.
struct Sample {
    RecordingHeader header;
    // The middle frame has no events on purpose: it must still come back as a frame with its own
    // time, or the later ones would move up by one.
    std::vector<std::vector<InputEvent>> frames = {
        {Ev(Kind::Screen, "", false, 1920, 1080), Ev(Kind::Button, "Fire", true),
         Ev(Kind::Key, "W", true), Ev(Kind::Axis, "Mouse X", false, -0.125f),
         Ev(Kind::PointerDown, "", false, 640.5f, 360), Ev(Kind::PointerMove, "", false, 641, 361),
         Ev(Kind::PointerUp, "", false, 642, 362), Ev(Kind::PointerCancel)},
        {},
        {Ev(Kind::Type, "Ann é"), Ev(Kind::Backspace), Ev(Kind::EndEdit), Ev(Kind::Pause),
         Ev(Kind::Resume), Ev(Kind::Knob, "Canvas/Control/MoveStick", false, 3, -4), Ev(Kind::Click, "Canvas/Skip"),
         Ev(Kind::AdPress, "", false, 1218, 659), Ev(Kind::LockCursor),
         Ev(Kind::Mark), Ev(Kind::Shot), Ev(Kind::Button, "Fire", false)},
    };
    // One time for each frame, compared exactly after reading, so the format may not round any of
    // these values.
    std::vector<float> dts = {1.0f / 60, 1.0f / 60, app::replay::GridFrameTime(0.0171)};
    // A delta has two lists, the values that changed and the keys that were removed. This one
    // carries a float, a vector, an integer and a string, so several kinds of value are written.
    SnapshotDelta first{{{"Player", "FPSPlayer.hitPoints", 100.0f},
                         {"Player", "position", engine::Vector3(1, 2, 3)},
                         {"static", "Vonk_GameScript.enemycounter", 3},
                         {"store", "nameIs", std::string("Ann")}},
                        {}};
    // Holds only what differs from the first: a new hitPoints and the removal of nameIs.
    SnapshotDelta second{{{"Player", "FPSPlayer.hitPoints", 95.5f}},
                         {{"store", "nameIs"}}};

    Sample() {
        // All eight bytes differ, so a lost or swapped byte would show.
        header.contentHash = 0x0123456789abcdefull;
        header.seed = 42;
        header.adFill = 0.5f;
        header.adError = "no fill";
        header.mission = app::MissionChoice{1, 3, 2};
        header.store = {{"cash", 1000}, {"Volume", 0.25f}, {"nameIs", std::string("Ann")}};
    }

    // Writes the sample in the order the writer needs: the events of a frame, the end of that
    // frame, then a checkpoint if one is due. Passing false leaves out the closing mark, as in a
    // recording that was never finished.
    std::string Bytes(bool closed = true) const {
        RecordingWriter w(header);
        for (size_t i = 0; i < frames.size(); ++i) {
            for (const InputEvent& e : frames[i]) w.Event(e);
            w.EndFrame(dts[i]);
            if (i == 0) w.Check(0, 11, first);
            // The arguments are the second, the hash and the delta. No frame number is passed, yet
            // this checkpoint must read back with frame 2, which comes from its place after the
            // third frame.
            if (i == 2) w.Check(1, 22, second);
        }
        if (closed) w.End();
        return w.Take();
    }
};

TEST(RecordingFile, ReadsBackWhatWasWritten) {
    Sample s;
    auto read = ReadRecording(s.Bytes());
    ASSERT_TRUE(read.recording) << read.error;
    const Recording& r = *read.recording;
    // An empty cutShort means that the reader got as far as the end mark.
    EXPECT_EQ(r.cutShort, "");
    EXPECT_EQ(r.header.contentHash, s.header.contentHash);
    EXPECT_EQ(r.header.seed, 42u);
    EXPECT_EQ(r.header.adFill, 0.5f);
    EXPECT_EQ(r.header.adError, "no fill");
    ASSERT_TRUE(r.header.mission);
    EXPECT_EQ(r.header.mission->mission, 3);
    EXPECT_EQ(r.header.mission->gun, 2);
    EXPECT_EQ(r.header.store, s.header.store);
    ASSERT_EQ(r.frames.size(), s.frames.size());
    for (size_t i = 0; i < s.frames.size(); ++i) {
        EXPECT_EQ(r.frames[i].events, s.frames[i]) << "frame " << i;
        EXPECT_EQ(r.frames[i].dt, s.dts[i]) << "frame " << i;
    }
    ASSERT_EQ(r.checkpoints.size(), 2u);
    EXPECT_EQ(r.checkpoints[1].frame, 2u);
    EXPECT_EQ(r.checkpoints[1].second, 1);
    EXPECT_EQ(r.checkpoints[1].hash, 22u);
    EXPECT_EQ(r.checkpoints[0].delta.changed, s.first.changed);
    EXPECT_EQ(r.checkpoints[1].delta.changed, s.second.changed);
    EXPECT_EQ(r.checkpoints[1].delta.removed, s.second.removed);
}

TEST(RecordingFile, RefusesWhatIsNoRecordingWithAClearMessage) {
    // The byte after the magic is the version, so this is a recording of version 7 with nothing
    // behind it.
    std::string future = std::string(app::replay::kRecordingMagic) + char(7);
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& c : noise) c = char(random());
    // Four bytes are too few to judge, so "OUTP" counts as cut short and not as a foreign file.
    // The magic alone passes that check and fails in the header, and the first 20 bytes of a real
    // recording fail there too.
    const std::pair<std::string, std::string> cases[] = {
        {"", "cut short before its header"},
        {"OUTP", "cut short before its header"},
        {noise, "not an Outpost recording"},
        {"PNG\r\n....", "not an Outpost recording"},
        {future, "of version 7, and this program reads version 2 and older"},
        {std::string(app::replay::kRecordingMagic), "cut short in its header"},
        {Sample().Bytes().substr(0, 20), "header is cut short or damaged"},
    };
    for (const auto& [bytes, message] : cases) {
        auto read = ReadRecording(bytes);
        EXPECT_FALSE(read.recording) << message;
        EXPECT_NE(read.error.find(message), std::string::npos) << read.error;
    }
}

// Cut anywhere after the header, a recording keeps the whole frames before the cut; with any
// one byte changed it reads something or says why not, never more frames than were written.
TEST(RecordingFile, ACutOrDamagedRecordingKeepsTheFramesBeforeTheDamage) {
    Sample s;
    const std::string whole = s.Bytes();
    const Recording full = *ReadRecording(whole).recording;
    // Tries each length from 0 up to one byte short of the whole. A cut inside the header gives no
    // recording and is skipped here; every later cut must say that the recording is incomplete.
    for (size_t n = 0; n < whole.size(); ++n) {
        auto read = ReadRecording(whole.substr(0, n));
        if (!read.recording) continue;
        const Recording& r = *read.recording;
        EXPECT_TRUE(r.cutShort.find("cut short") != std::string::npos ||
                    r.cutShort.find("no end mark") != std::string::npos)
            << "cut at " << n << ": " << r.cutShort;
        // This has to stop the test on failure, because the loop below uses the same index into
        // the full recording.
        ASSERT_LE(r.frames.size(), full.frames.size());
        for (size_t i = 0; i < r.frames.size(); ++i)
            EXPECT_EQ(r.frames[i].events, full.frames[i].events) << "cut at " << n;
    }
    auto open = ReadRecording(s.Bytes(false));
    ASSERT_TRUE(open.recording);
    // Leaving out only the end mark loses no frame: all three are kept, with a note that the mark
    // is absent.
    EXPECT_EQ(open.recording->frames.size(), 3u);
    EXPECT_NE(open.recording->cutShort.find("no end mark"), std::string::npos);

    // Damages one byte at a time in three ways: its lowest bit, its highest bit and all eight bits
    // turned over.
    for (size_t at = 0; at < whole.size(); ++at)
        for (unsigned char flip : {0x01, 0x80, 0xff}) {
            std::string bad = whole;
            bad[at] = char(bad[at] ^ flip);
            auto read = ReadRecording(bad);
            // Some changes leave a readable file, so a recording is accepted as well as a refusal,
            // but a refusal must come with a message.
            EXPECT_TRUE(read.recording || !read.error.empty()) << "byte " << at;
        }
}

}  // namespace

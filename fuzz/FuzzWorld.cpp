/*
 * Gives the fuzz targets a scratch folder, a quiet log and a short engine run around a scene
 * builder. RunLevel registers process-wide content once and makes the engine anew for each input.
 */
#include "fuzz/FuzzWorld.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include "app/Program.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/GameTypes.h"

namespace fuzz {

const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        // The process id keeps fuzzers running side by side out of each other's files.
        std::filesystem::path d = std::filesystem::temp_directory_path() /
                                  ("outpost-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    // The stream is a temporary, closed at the end of the statement, so the bytes are written out
    // before a caller opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

void Quiet() {
    engine::LogSink::Get().SetEcho(false);
    engine::LogSink::Get().Clear();
}

void RunLevel(const engine::SceneBuilder& build) {
    Quiet();
    const std::filesystem::path content = OUTPOST_CONTENT_DIR;
    // Types, materials and synthesised clips belong to the process, not to an engine: once.
    static const bool registered = (app::RegisterTypes(), game::RegisterGameContent(content), true);
    (void)registered;
    engine::Engine engine;
    engine::content::RegisterBuild(content);
    engine.RegisterScene("Fuzz", 1000, build);
    engine.StartRun(1);
    engine::Input::Attach(engine);
    // A scene that fails to start gets no frames, but the run is still ended. Three frames make
    // 0.05 s of game time.
    if (engine.StartScene("Fuzz"))
        for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
    engine.EndRun();
}

}  // namespace fuzz

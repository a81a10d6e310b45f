// outpost_soak N [--data-dir DIR] [--seed S]: N bot missions in one process (see app/Soak.h);
// exit 0 when every mission ended and memory stayed flat.
#include <charconv>
#include <iostream>
#include <string_view>

#include "app/CommandLine.h"
#include "app/Soak.h"

int main(int argc, char** argv) {
    int missions = 0;
    const std::string_view count = argc > 1 ? argv[1] : "";
    auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), missions);
    if (ec != std::errc() || end != count.data() + count.size() || missions < 1) {
        std::cerr << "usage: outpost_soak MISSIONS [--data-dir DIR] [--seed N]\n";
        return 2;
    }
    // The rest is the program's own command line.
    argv[1] = argv[0];
    app::ParsedCommandLine parsed = app::ParseCommandLine(argc - 1, argv + 1, std::cout, std::cerr);
    if (parsed.exitCode >= 0) return parsed.exitCode;
    const app::SoakResult result = app::Soak(parsed.line.Options(), missions, std::cout);
    return result.stuck || result.grew ? 1 : 0;
}

#include <iostream>

#include "app/CommandLine.h"
#include "app/Launch.h"

int main(int argc, char** argv) {
    app::ParsedCommandLine parsed = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (parsed.exitCode >= 0) return parsed.exitCode;
    return app::Launch(parsed.line, std::cout, std::cerr);
}

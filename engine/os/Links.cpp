#include "engine/os/Links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/os/System.h"

extern char** environ;

namespace engine::os {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Letters, digits and the URL punctuation a page address needs. Left out on purpose: spaces,
// control characters, quotes, `;`, `$`, `(`, `)`, `` ` ``, `|`, `<`, `>`, `\`, `!`, `*`: no
// store or policy page needs them, and they are what a shell or a confused opener would read.
bool UrlChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::strchr("-._~:/?#[]@&+,=%", c) != nullptr && c != '\0';
}

}  // namespace

bool IsOpenableLink(std::string_view url, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return fail("not an http or https link");
    if (url.size() > 2048) return fail("longer than 2048 characters");
    const size_t hostEnd = url.find_first_of("/?#", rest);
    const std::string_view host = url.substr(rest, hostEnd - rest);
    if (host.empty()) return fail("no host");
    for (char c : url)
        if (!UrlChar(c)) return fail("a character a page address does not hold");
    return true;
}

bool OpenURL(std::string_view url) {
    System& system = System::Get();
    std::string why;
    if (!IsOpenableLink(url, &why)) {
        system.refused.emplace_back(url);
        // The link is quoted with its control characters shown, so the log line stays one line.
        std::string shown;
        for (char c : url) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                shown += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
            else
                shown += c;
        }
        Log("Open link refused ({}): \"{}\"", why, shown);
        return false;
    }
    system.opened.emplace_back(url);
    Log("Open link: {}", url);
    if (system.openLink) system.openLink(std::string(url));
    return true;
}

bool SpawnSystemOpener(const std::string& url) {
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log("Open link: cannot start {}: {}", program, std::strerror(error));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine::os

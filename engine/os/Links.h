#pragma once
// Opening a web or store page with the system's handler. Only plain http and https links are
// handed on, and only as one argument of the opener's argument vector, never through a shell:
// a link is data, so nothing in it may be read as a command, an option or a second argument.
#include <string>
#include <string_view>

namespace engine::os {

// Whether `url` is a link the game hands to the system; `why` says what is wrong with one
// that is not.
bool IsOpenableLink(std::string_view url, std::string* why = nullptr);

// Hands the link to the system (System::openLink) after the check; a refused link is logged
// and opens nothing. True when it was handed on.
bool OpenURL(std::string_view url);

// The desktop's opener: `xdg-open URL` started with posix_spawnp and an argument vector; the
// child is reaped in the background. False, after a log line, when it cannot be started.
bool SpawnSystemOpener(const std::string& url);

}  // namespace engine::os

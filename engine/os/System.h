#pragma once
// What the game asks of the operating system, kept for the front ends and scenarios: the links
// handed to the system's opener, the calls made into the simulated Android runtime, and the
// shares it delivered. A headless run only records; the desktop also acts (it opens links and
// puts a share on the clipboard) through the hooks it sets.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::os {

struct Share {
    std::string subject;
    std::string text;
};

class System {
public:
    static System& Get();
    // Clears the record when a run starts and ends; the hooks stay.
    static void Attach(Engine& engine);
    void Reset();

    std::vector<std::string> opened;       // links handed to the system, in order
    std::vector<std::string> refused;      // links refused, in order
    std::vector<std::string> bridgeCalls;  // "class android.content.Intent", "call setType(...)"
    std::vector<Share> shares;

    // Set by the desktop: how a checked link is opened and where a share ends up. Unset, the
    // link and the share are only recorded.
    std::function<void(const std::string& url)> openLink;
    std::function<void(const Share& share)> receiveShare;
};

}  // namespace engine::os

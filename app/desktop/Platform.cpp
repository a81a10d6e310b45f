/*
 * Installs the desktop's handlers in the shared engine::os::System object and clears them again.
 * The handlers capture nothing, so they depend on no object's lifetime.
 */
#include "app/desktop/Platform.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/os/Links.h"
#include "engine/os/System.h"

namespace app::desktop {

void ConnectPlatform() {
    auto& os = engine::os::System::Get();
    os.openLink = [](const std::string& url) { engine::os::SpawnSystemOpener(url); };
    os.receiveShare = [](const engine::os::Share& share) {
        // Subject "Hi" and text "there" become "Hi there"; without a subject no leading space
        // appears.
        const std::string text = share.subject.empty() ? share.text : share.subject + " " + share.text;
        if (SDL_SetClipboardText(text.c_str()) == 0)
            engine::Log("Share: copied to the clipboard: {}", text);
        else
            engine::Log("Share: the clipboard refused the text: {}", SDL_GetError());
    };
}

void DisconnectPlatform() {
    auto& os = engine::os::System::Get();
    os.openLink = nullptr;
    os.receiveShare = nullptr;
}

}  // namespace app::desktop

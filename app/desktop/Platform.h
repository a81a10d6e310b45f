#pragma once
// The desktop's answers to what the game asks of the operating system: a checked link goes to
// the system's opener (xdg-open, started with an argument vector), and a share lands on the
// clipboard with a log line, as the nearest thing a desktop has to a phone's share sheet.
namespace app::desktop {

void ConnectPlatform();
void DisconnectPlatform();

}  // namespace app::desktop

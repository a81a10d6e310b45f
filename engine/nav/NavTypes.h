#pragma once

namespace engine {
// Makes the navigation components (the navigation-mesh agent) known by name.
void RegisterNavTypes();
}  // namespace engine

#pragma once
// Named assets that are not scene objects (audio clips, materials): made once per program,
// found by type and name. Authored references to them are by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

class Assets {
public:
    // Takes ownership; an asset of the same type and name is replaced.
    static Object* Add(std::unique_ptr<Object> asset);
    // A recipe for an asset of `type` called `name`, made the first time something looks for
    // it (a run that never plays the menu's music need not synthesise it). Adding the asset
    // itself, or another recipe of that type and name, replaces it.
    using Maker = std::function<std::unique_ptr<Object>()>;
    static void AddLater(const TypeDesc& type, std::string name, Maker make);
    static Object* Find(const TypeDesc& type, std::string_view name);
    template <typename T>
    static T* Find(std::string_view name) {
        return static_cast<T*>(Find(TypeOf<T>(), name));
    }
    static std::vector<Object*> All(const TypeDesc& type);
};

}  // namespace engine

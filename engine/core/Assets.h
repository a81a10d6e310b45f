#pragma once
// Named assets that are not scene objects (audio clips, materials): made once per program,
// found by type and name. Authored references to them are by name.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

class Assets {
public:
    // Takes ownership; an asset of the same type and name is replaced.
    static Object* Add(std::unique_ptr<Object> asset);
    static Object* Find(const TypeDesc& type, std::string_view name);
    template <typename T>
    static T* Find(std::string_view name) {
        return static_cast<T*>(Find(TypeOf<T>(), name));
    }
    static std::vector<Object*> All(const TypeDesc& type);
};

}  // namespace engine

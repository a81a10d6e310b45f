#include "engine/core/Assets.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::unique_ptr<Object>>& Store() {
    static std::vector<std::unique_ptr<Object>> assets;
    return assets;
}
}  // namespace

Object* Assets::Add(std::unique_ptr<Object> asset) {
    auto& all = Store();
    const TypeDesc& type = asset->Type();
    for (auto& a : all) {
        if (&a->Type() == &type && a->name == asset->name) {
            a = std::move(asset);
            return a.get();
        }
    }
    all.push_back(std::move(asset));
    return all.back().get();
}

Object* Assets::Find(const TypeDesc& type, std::string_view name) {
    for (auto& a : Store())
        if (type.isInstance(a.get()) && a->name == name) return a.get();
    return nullptr;
}

std::vector<Object*> Assets::All(const TypeDesc& type) {
    std::vector<Object*> out;
    for (auto& a : Store())
        if (type.isInstance(a.get())) out.push_back(a.get());
    return out;
}

}  // namespace engine

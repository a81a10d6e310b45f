/*
 * Holds the program's made assets in one list and the recipes for those not yet made in another.
 * Find and All turn matching recipes into assets through Make, which passes each result to Add.
 * Recipes leave their list before they run, so a maker may look up or add assets itself without
 * being started twice.
 */
#include "engine/core/Assets.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::unique_ptr<Object>>& Store() {
    static std::vector<std::unique_ptr<Object>> assets;
    return assets;
}

struct Recipe {
    const TypeDesc* type;
    std::string name;
    Assets::Maker make;
};
std::vector<Recipe>& Recipes() {
    static std::vector<Recipe> recipes;
    return recipes;
}

void DropRecipe(const TypeDesc& type, std::string_view name) {
    std::erase_if(Recipes(), [&](const Recipe& r) { return r.type == &type && r.name == name; });
}

// Takes the recipes of assets that `want` accepts (of that name only, when given) off the list.
std::vector<Recipe> TakeRecipes(const TypeDesc& want, const std::string_view* name) {
    std::vector<Recipe> taken;
    std::erase_if(Recipes(), [&](Recipe& r) {
        if (!r.type->Is(want) || (name && r.name != *name)) return false;
        taken.push_back(std::move(r));
        return true;
    });
    return taken;
}

// Returns the last asset made, or null. A maker that gives nothing is not tried again, as its
// recipe is already gone.
Object* Make(std::vector<Recipe> recipes) {
    Object* last = nullptr;
    for (Recipe& r : recipes)
        if (std::unique_ptr<Object> made = r.make()) last = Assets::Add(std::move(made));
    return last;
}
}  // namespace

void Assets::AddLater(const TypeDesc& type, std::string name, Maker make) {
    DropRecipe(type, name);
    Recipes().push_back({&type, std::move(name), std::move(make)});
}

// Replacing destroys the old object, so pointers handed out for it earlier no longer hold.
Object* Assets::Add(std::unique_ptr<Object> asset) {
    auto& all = Store();
    const TypeDesc& type = asset->Type();
    DropRecipe(type, asset->name);
    for (auto& a : all) {
        // Replacement needs the exact type, while Find also accepts derived types, so a base and a
        // derived asset may share a name; Find then gives the one earlier in the list.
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
    return Make(TakeRecipes(type, &name));
}

std::vector<Object*> Assets::All(const TypeDesc& type) {
    // Runs before the loop below, because making assets can grow the list.
    Make(TakeRecipes(type, nullptr));
    std::vector<Object*> out;
    for (auto& a : Store())
        if (type.isInstance(a.get())) out.push_back(a.get());
    return out;
}

}  // namespace engine

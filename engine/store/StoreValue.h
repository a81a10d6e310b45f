#pragma once
#include <string>
#include <variant>

namespace engine {

// The alternative's index is also the `kind` column on disk, so the order must never change.
using StoreValue = std::variant<int, float, std::string>;

enum class StoreType { Int = 0, Float = 1, String = 2 };

inline StoreType TypeOf(const StoreValue& value) {
    return static_cast<StoreType>(value.index());
}

}  // namespace engine

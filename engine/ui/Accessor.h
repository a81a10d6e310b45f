#pragma once
// Kept for the callers that still use the free-function spelling of TypeInfo::property.
#include "engine/core/Reflection.h"

namespace engine {

template <typename T, typename R, typename A = const std::decay_t<R>&>
void DescribeAccessor(TypeInfo<T>& t, std::string name, R (T::*get)() const,
                      void (T::*set)(A) = nullptr) {
    t.property(std::move(name), get, set);
}

}  // namespace engine

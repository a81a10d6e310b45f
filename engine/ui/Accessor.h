#pragma once
// A described field that reads and writes through a component's accessors, so that a write from
// content, a copy or a scenario runs the same clamping and events as a write from code. Without
// a setter the field is read-only: tools see it, content and copies cannot write it.
#include <string>
#include <type_traits>

#include "engine/core/Reflection.h"

namespace engine {

template <typename T, typename R, typename A = const std::decay_t<R>&>
void DescribeAccessor(TypeInfo<T>& t, std::string name, R (T::*get)() const,
                      void (T::*set)(A) = nullptr) {
    using F = std::decay_t<R>;
    t.desc().fields.push_back(FieldDesc{std::move(name), FieldTraits<F>::Type(),
                                        [get](const Object* o) {
                                            return FieldTraits<F>::ToValue(
                                                (static_cast<const T*>(o)->*get)());
                                        },
                                        [set](Object* o, const Value& v) {
                                            F x{};
                                            if (!set || !FieldTraits<F>::FromValue(x, v))
                                                return false;
                                            (static_cast<T*>(o)->*set)(x);
                                            return true;
                                        }});
}

}  // namespace engine

/*
 * Decides whether two values satisfy an operator, and throws when the operator makes no sense for
 * their types. Compare settles contains, near and equality in its first switch; the four orderings
 * share one three-way result that the second switch reads. ListContains calls back into Compare
 * for entries that can't be matched as text.
 */
#include "app/ScenarioCompare.h"

#include <fmt/format.h>

#include <cmath>

#include "app/ScenarioWorld.h"

namespace app::scenario {

using engine::Value;

namespace {

bool IsNumber(const Value& v) {
    return v.as<int>() || v.as<float>();
}

// Call only after IsNumber: whatever is not an int is read as a float. A double holds both
// exactly, so mixed comparisons lose nothing.
double Number(const Value& v) {
    if (auto i = v.as<int>()) return *i;
    return *v.as<float>();
}

bool ListContains(const engine::ValueList& list, const Value& item) {
    for (const Value& e : list) {
        auto line = e.as<std::string>();
        auto text = item.as<std::string>();
        // Two strings match by substring, so the entry "Level 3 loaded" contains "Level 3". Other
        // pairs must be equal. An empty list contains nothing.
        if (line && text ? line->find(*text) != std::string::npos : Compare(e, CompareOp::Eq, item))
            return true;
    }
    return false;
}

}  // namespace

bool Compare(const Value& a, CompareOp op, const Value& b) {
    switch (op) {
        case CompareOp::Contains:
            if (auto list = a.as<engine::ValueList>()) return ListContains(*list, b);
            if (a.as<std::string>() && b.as<std::string>())
                return a.as<std::string>()->find(*b.as<std::string>()) != std::string::npos;
            throw Error(
                fmt::format("contains needs a string or a list on its left and a string "
                            "on its right, not {} and {}",
                            Format(a), Format(b)));
        case CompareOp::Near:
            if (!IsNumber(a) || !IsNumber(b))
                throw Error(
                    fmt::format("~= compares numbers, not {} and {}", Format(a), Format(b)));
            // The margin is absolute: 1.0005 is near 1, and 1.002 is not.
            return std::fabs(Number(a) - Number(b)) <= 0.001;
        case CompareOp::Eq:
        case CompareOp::Ne: {
            // Integer 1 equals decimal 1.0, but the string "1" equals neither. Values of different
            // kinds are simply unequal here, not an error.
            bool same = IsNumber(a) && IsNumber(b) ? Number(a) == Number(b) : a.v == b.v;
            return same == (op == CompareOp::Eq);
        }
        default:
            break;
    }
    int order;
    if (IsNumber(a) && IsNumber(b))
        order = Number(a) < Number(b) ? -1 : Number(a) > Number(b) ? 1 : 0;
    else if (a.as<std::string>() && b.as<std::string>())
        order = a.as<std::string>()->compare(*b.as<std::string>());
    else
        throw Error(fmt::format("{} can only order numbers or strings, not {} and {}",
                                CompareOpText(op), Format(a), Format(b)));
    switch (op) {
        case CompareOp::Lt:
            return order < 0;
        case CompareOp::Le:
            return order <= 0;
        case CompareOp::Gt:
            return order > 0;
        // Only Ge can arrive here, as the first switch has dealt with the operators that don't
        // order.
        default:
            return order >= 0;
    }
}

}  // namespace app::scenario

#pragma once
// The comparisons of `expect` and `until`. Numbers compare as numbers whether written as
// integers or decimals, `==` exactly and `~=` within 0.001; strings compare by bytes; other
// values are equal only to the same value. `contains` finds a string in a string, or in any
// line of a list of them (the log), or an equal entry in another list.
#include "app/Scenario.h"

namespace app::scenario {

// Throws Error when the two can't be compared that way (ordering booleans, say).
bool Compare(const engine::Value& a, CompareOp op, const engine::Value& b);

}  // namespace app::scenario

/*
 * Touches the agent's type through TypeOf and discards the result.
 */
#include "engine/nav/NavTypes.h"

#include "engine/nav/NavMeshAgent.h"

namespace engine {

void RegisterNavTypes() {
    TypeOf<NavMeshAgent>();
}

}  // namespace engine

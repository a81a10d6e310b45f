/*
 * Registers the camera reference as a field for reflection.
 */
#include "engine/ui/ModelView.h"

namespace engine {

void ModelView::Describe(TypeInfo<ModelView>& t) {
    t.base<Behaviour>().field("camera", &ModelView::camera);
}

}  // namespace engine

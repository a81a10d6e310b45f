#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"

namespace engine {

void BoxCollider::Describe(TypeInfo<BoxCollider>& t) {
    t.base<Collider>().field("size", &BoxCollider::size);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
    Vector3 half = glm::max(glm::abs(size * scale) * 0.5f, Vector3(1e-4f));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps its margin inside the box; thin walls need a thinner one to keep their size.
    float thinnest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(0.04f, thinnest * 0.5f));
    return box;
}

ShapeKey BoxCollider::Key() const {
    return ShapeKey{{center.x, center.y, center.z, size.x, size.y, size.z}};
}

void BoxCollider::AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const {
    AppendBox(center, size * 0.5f, verts, tris);
}

}  // namespace engine

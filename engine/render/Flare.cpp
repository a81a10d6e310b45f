/*
 * Plays a grow and fade on an object each time it is enabled. Update turns the time since then
 * into progress from 0 to 1, and Apply sets scale and tint alpha from it. Both are worked out from
 * the values Awake stored, so nothing builds up over frames and OnDisable can restore them.
 */
#include "engine/render/Flare.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void Flare::Describe(TypeInfo<Flare>& t) {
    t.base<Behaviour>()
        .field("duration", &Flare::duration)
        .field("growFrom", &Flare::growFrom)
        .field("growTo", &Flare::growTo)
        .field("fadeAfter", &Flare::fadeAfter)
        .field("hideAtEnd", &Flare::hideAtEnd)
        .property("progress", &Flare::progress);
}

void Flare::Awake() {
    authoredScale_ = transform()->localScale();
    for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>(true))
        renderers_.emplace_back(r, r->tint.a);
}

void Flare::OnEnable() {
    startedAt_ = Time::time;
    Apply(0);
}

void Flare::OnDisable() {
    transform()->SetLocalScale(authoredScale_);
    for (auto& [r, alpha] : renderers_)
        if (r) r->tint.a = alpha;
}

float Flare::progress() const {
    // Written so that a NaN duration also counts as finished, and nothing is divided by zero.
    if (!(duration > 0)) return 1;
    return Mathf::Clamp01((Time::time - startedAt_) / duration);
}

void Flare::Update() {
    const float t = progress();
    Apply(t);
    if (t >= 1 && hideAtEnd) gameObject()->SetActive(false);
}

void Flare::Apply(float t) {
    // Fast at first, then slowing: t of 0.5 gives 0.75.
    const float eased = 1 - (1 - t) * (1 - t);
    transform()->SetLocalScale(authoredScale_ * Mathf::Lerp(growFrom, growTo, eased));
    // With fadeAfter 0.6, t of 0.8 is half faded. From 1 up there is no fade, which also avoids
    // dividing by zero.
    const float fade = fadeAfter < 1 ? Mathf::Clamp01((t - fadeAfter) / (1 - fadeAfter)) : 0;
    for (auto& [r, alpha] : renderers_)
        if (r) r->tint.a = alpha * (1 - fade);
}

}  // namespace engine

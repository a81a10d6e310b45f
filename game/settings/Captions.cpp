/*
 * Turns starting sounds into short lines of text with a direction. While the component is enabled
 * the audio system calls Heard, which builds the text with For, drops an equal older line and
 * appends the new one with its expiry time. Update removes expired lines, and Show joins the rest
 * into the label. The list runs from oldest to newest.
 */
#include "game/settings/Captions.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/settings/Options.h"
#include "game/settings/Settings.h"

namespace game {

namespace {

// Sounds worth a caption, by the start of their clip's name.
struct Kind {
    std::string_view prefix;
    std::string_view caption;
};
constexpr Kind kKinds[] = {
    {"shot_", "GUNFIRE"},           {"explosion", "EXPLOSION"},
    {"soldier_taunt", "SOLDIER SHOUTS"}, {"soldier_alert", "SOLDIER ALERTED"},
    {"enemy_die", "SOLDIER CRIES OUT"},
};

// Within this many degrees of straight ahead a sound is ahead, and as far from straight
// behind it is behind; between them it is on one side.
constexpr float kAheadDegrees = 45;
constexpr float kBehindDegrees = 135;

std::string_view Side(engine::Vector3 at, engine::Vector3 ear, engine::Quaternion turn) {
    // Undoing the listener's rotation puts the offset in the listener's own axes, so the angle
    // below is relative to where the ears face.
    const engine::Vector3 local = glm::inverse(turn) * (at - ear);
    // A sound at the ears, or straight above or below them, has no bearing; For then gives the
    // caption without a side.
    if (std::fabs(local.x) < 1e-4f && std::fabs(local.z) < 1e-4f) return "";
    // Measured from local z towards local x: x 1, z 0 gives 90, RIGHT; x 0, z -1 gives 180,
    // BEHIND.
    const float degrees = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
    if (std::fabs(degrees) <= kAheadDegrees) return "AHEAD";
    if (std::fabs(degrees) >= kBehindDegrees) return "BEHIND";
    return degrees > 0 ? "RIGHT" : "LEFT";
}

}  // namespace

void Captions::Describe(engine::TypeInfo<Captions>& t) {
    t.base<engine::Behaviour>()
        .field("label", &Captions::label)
        .field("seconds", &Captions::seconds)
        .field("most", &Captions::most)
        .field("last", &Captions::last);
}

std::string Captions::For(std::string_view clip, engine::Vector3 at, engine::Vector3 ear,
                          engine::Quaternion turn) {
    for (const Kind& k : kKinds) {
        if (clip.rfind(k.prefix, 0) != 0) continue;
        const std::string_view side = Side(at, ear, turn);
        return side.empty() ? std::string(k.caption) : fmt::format("{} ({})", k.caption, side);
    }
    return "";
}

void Captions::OnEnable() {
    listening_ = engine::AudioSystem::OnStart(
        [this](const engine::AudioSource& s, const engine::AudioClip& c) { Heard(s, c); });
}

void Captions::OnDisable() {
    // The callback holds this, so it must be gone before the component is.
    engine::AudioSystem::RemoveOnStart(listening_);
    listening_ = 0;
    lines_.clear();
    Show();
}

void Captions::Heard(const engine::AudioSource& source, const engine::AudioClip& clip) {
    // The player's own gun plays flat, from nowhere: it needs no caption.
    if (!settings::On(settings::opt::captions) || source.spatialBlend <= 0) return;
    const engine::ListenerDesc ear = engine::AudioSystem::Listener();
    std::string text = For(clip.name, source.transform()->position(), ear.position, ear.rotation);
    if (text.empty()) return;
    const double until = engine::Time::unscaledTime + seconds;
    // Removing the equal line before the append restarts its time and moves it to the bottom, so a
    // text is never listed twice.
    std::erase_if(lines_, [&](const Line& l) { return l.text == text; });
    lines_.push_back({text, until});
    while (int(lines_.size()) > std::max(1, most)) lines_.erase(lines_.begin());
    last = std::move(text);
    Show();
}

void Captions::Update() {
    if (!settings::On(settings::opt::captions)) {
        // Switching the option off clears the lines at once instead of letting them run out.
        if (!lines_.empty()) lines_.clear(), Show();
        return;
    }
    const double now = engine::Time::unscaledTime;
    const size_t before = lines_.size();
    std::erase_if(lines_, [&](const Line& l) { return l.until <= now; });
    if (lines_.size() != before) Show();
}

void Captions::Show() {
    engine::Text* text = label.get();
    if (!text) return;
    std::string shown;
    for (const Line& l : lines_) shown += (shown.empty() ? "" : "\n") + l.text;
    text->text = shown;
}

}  // namespace game

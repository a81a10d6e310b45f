/*
 * Keeps a table of named clips and a clock for the one playing. Play checks the name and restarts
 * the clock, CrossFade builds on Play, and Update advances the time, then wraps or stops it at the
 * clip's end. ClipLength is the shared lookup, and its negative result is how the others recognise
 * a missing clip.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Animation::Describe(TypeInfo<Animation>& t) {
    t.base<Behaviour>()
        .field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("wrapMode", &Animation::wrapMode)
        .field("clipNames", &Animation::clipNames)
        .field("clipLengths", &Animation::clipLengths)
        .field("isPlaying", &Animation::isPlaying)
        .field("playingClip", &Animation::playingClip)
        .field("time", &Animation::time)
        .field("fadingFrom", &Animation::fadingFrom)
        .field("fadeLength", &Animation::fadeLength)
        .op("Play", &Animation::Play)
        .op("Stop", &Animation::Stop);
}

// Adding a known name only updates its length, and a negative length is stored as 0.
void Animation::AddClip(const std::string& clipName, float length) {
    auto it = std::find(clipNames.begin(), clipNames.end(), clipName);
    size_t i = size_t(it - clipNames.begin());
    if (it == clipNames.end()) clipNames.push_back(clipName);
    // The authored lengths may be fewer than the names. With three names and one length, a fourth
    // clip grows the list to four and the gaps become 0.
    if (clipLengths.size() <= i) clipLengths.resize(i + 1, 0.0f);
    clipLengths[i] = std::max(0.0f, length);
}

float Animation::ClipLength(const std::string& clipName) const {
    auto it = std::find(clipNames.begin(), clipNames.end(), clipName);
    if (it == clipNames.end()) return -1.0f;
    size_t i = size_t(it - clipNames.begin());
    // A clip with a name but no length counts as 0 seconds, not as missing.
    return i < clipLengths.size() ? clipLengths[i] : 0.0f;
}

bool Animation::Play(const std::string& clipName) {
    const std::string& wanted = clipName.empty() ? clip : clipName;
    // Checked before any state changes, so a failed Play leaves the current clip running.
    if (ClipLength(wanted) < 0) {
        Log("Animation on '{}': the clip '{}' could not be played because it does not exist",
            gameObject()->name, wanted);
        return false;
    }
    playingClip = wanted;
    time = 0;
    isPlaying = true;
    fadingFrom.clear();
    fadeLength = 0;
    return true;
}

bool Animation::CrossFade(const std::string& clipName, float fadeSeconds) {
    // Copied first, because Play overwrites playingClip and clears fadingFrom. It is empty when
    // nothing was playing.
    std::string from = isPlaying ? playingClip : std::string();
    if (!Play(clipName)) return false;
    fadingFrom = std::move(from);
    fadeLength = std::max(0.0f, fadeSeconds);
    return true;
}

void Animation::Stop() {
    isPlaying = false;
    playingClip.clear();
    time = 0;
    fadingFrom.clear();
}

void Animation::OnEnable() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::Update() {
    if (!isPlaying) return;
    float length = ClipLength(playingClip);
    time += Time::deltaTime;
    if (length >= 0 && time < length) return;
    // The length test avoids fmod by zero, so a zero-length clip stops even when looping. With a
    // length of 2, a time of 2.2 wraps to 0.2, keeping the overshoot.
    if (wrapMode == WrapMode::Loop && length > 0) {
        time = std::fmod(time, length);
        return;
    }
    // A clip that went missing (content removed it) stops like one that ended.
    isPlaying = false;
    // The time rests at the clip's end, and playingClip keeps its name.
    time = std::max(length, 0.0f);
}

}  // namespace engine

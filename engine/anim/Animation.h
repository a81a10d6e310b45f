#pragma once
// The simple clip player: named clips with lengths, one playing at a time, in game time (so a
// stopped clock or slow motion holds or slows it). A clip that does not loop stops by itself
// at its end.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class WrapMode { Once, Loop };

template <>
struct EnumNames<WrapMode> {
    static inline const std::vector<std::string> names = {"Once", "Loop"};
};

class Animation : public Behaviour {
public:
    ENGINE_TYPE(Animation);

    std::string clip;               // the default clip
    bool playAutomatically = true;  // play the default clip whenever enabled
    WrapMode wrapMode = WrapMode::Once;
    // The clips, authored as two lists of the same length: names and lengths in seconds.
    std::vector<std::string> clipNames;
    std::vector<float> clipLengths;

    // Play state, readable by tools.
    bool isPlaying = false;
    std::string playingClip;
    float time = 0;          // seconds into playingClip
    std::string fadingFrom;  // the clip a cross-fade blends out of
    float fadeLength = 0;

    void AddClip(const std::string& clipName, float length);
    int GetClipCount() const { return int(clipNames.size()); }
    // Length in seconds; -1 for a clip it does not have.
    float ClipLength(const std::string& clipName) const;

    // Starts `clipName` (the default clip when empty) from its beginning. False, with a log line,
    // for a clip it does not have.
    bool Play(const std::string& clipName = "");
    bool CrossFade(const std::string& clipName, float fadeSeconds = 0.3f);
    void Stop();
    bool IsPlaying(const std::string& clipName) const {
        return isPlaying && playingClip == clipName;
    }

    void OnEnable() override;
    void Update() override;
};

}  // namespace engine

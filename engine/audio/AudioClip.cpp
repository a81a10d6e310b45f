/*
 * Builds clips and files them in the asset store, either at once or as a recipe that runs when the
 * clip is first looked for. Both sampled and silent clips start in NewClip, so the frequency is
 * positive before a length is worked out from it. A sampled clip gets its length from its sample
 * count, while a silent one is told it.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kDefaultFrequency = 22050;

std::unique_ptr<AudioClip> NewClip(std::string name, int frequency) {
    if (frequency <= 0) {
        Log("AudioClip '{}': frequency {} is not positive; using {}", name, frequency,
            kDefaultFrequency);
        frequency = kDefaultFrequency;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::move(name);
    clip->frequency = frequency;
    return clip;
}

std::unique_ptr<AudioClip> WithSamples(std::string name, std::vector<float> samples,
                                       int frequency) {
    auto clip = NewClip(std::move(name), frequency);
    // 11025 samples at 22050 give 0.5 seconds. Divides by the clip's frequency, not the argument,
    // which may be zero.
    clip->length = float(samples.size()) / float(clip->frequency);
    clip->samples = std::move(samples);
    return clip;
}

AudioClip* Register(std::unique_ptr<AudioClip> clip) {
    TypeOf<AudioClip>();  // the asset store files clips by their described type
    return static_cast<AudioClip*>(Assets::Add(std::move(clip)));
}
}  // namespace

void AudioClip::Describe(TypeInfo<AudioClip>& t) {
    // Samples stay out of the description: copying or printing them would be all cost.
    t.field("name", &AudioClip::name)
        .field("length", &AudioClip::length)
        .field("frequency", &AudioClip::frequency)
        .field("channels", &AudioClip::channels);
}

AudioClip* AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
    return Register(WithSamples(std::move(name), std::move(samples), frequency));
}

void AudioClip::CreateLater(std::string name, std::function<std::vector<float>()> make,
                            int frequency) {
    std::string key = name;
    // `key` is a separate copy because the lambda moves `name` away, and function arguments are
    // evaluated in no fixed order.
    Assets::AddLater(TypeOf<AudioClip>(), std::move(key),
                     [name = std::move(name), make = std::move(make), frequency] {
                         return std::unique_ptr<Object>(WithSamples(name, make(), frequency));
                     });
}

AudioClip* AudioClip::CreateSilent(std::string name, float length, int frequency) {
    auto clip = NewClip(std::move(name), frequency);
    // A negative length becomes 0, which NullAudioBackend ends at its first unpaused update, even
    // when looping.
    clip->length = std::max(0.0f, length);
    return Register(std::move(clip));
}

AudioClip* AudioClip::Find(std::string_view name) {
    return Assets::Find<AudioClip>(name);
}

}  // namespace engine

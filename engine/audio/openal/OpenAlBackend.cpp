/*
 * Maps voice ids to OpenAL sources and clips to buffers, and keeps the listener's pause apart from
 * each voice's own. Play takes a source from a pool, attaches the clip's cached buffer, sets the
 * parameters and starts it; Change and SetPaused adjust that same source through Apply and
 * ApplyPause. Stop and Update hand sources back for reuse. Update has to run regularly, or voices
 * that have ended keep their sources and Play starts refusing at the limit.
 */
#include "engine/audio/openal/OpenAlBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Enough for a busy fire fight; a voice beyond it is refused, as a full mixer would.
constexpr int kMaxSources = 64;
// Clips with no samples still last their length; longer silence than this is not worth a buffer.
constexpr float kMaxSilentSeconds = 30.0f;

// Serves directions as well as positions: forward (0, 0, 1) becomes (0, 0, -1), the way an OpenAL
// listener faces by default.
Vector3 ToAl(Vector3 v) {
    return {v.x, v.y, -v.z};
}

}  // namespace

// A failed step returns null and the half-made backend is destroyed on the way out, so the
// destructor has to cope with a missing context or device.
std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string* why) {
    std::unique_ptr<OpenAlBackend> b(new OpenAlBackend());
    b->device_ = alcOpenDevice(nullptr);
    if (!b->device_) {
        if (why) *why = "no sound device";
        return nullptr;
    }
    b->context_ = alcCreateContext(b->device_, nullptr);
    if (!b->context_ || !alcMakeContextCurrent(b->context_)) {
        if (why) *why = "the sound device gives no context";
        return nullptr;
    }
    // The distance model is state of the current context, so it is set after that is made current.
    // With rolloff 1 the gain is min / distance, the distance held between min and max: for min 1
    // and max 10, a voice 4 away plays at a quarter, and one beyond 10 stays at a tenth.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return b;
}

// The order matters: OpenAL refuses to delete a buffer still attached to a source, the deletions
// need the context current, a context must not be current when it is destroyed, and the device
// closes last.
OpenAlBackend::~OpenAlBackend() {
    if (context_) {
        for (auto& [id, v] : voices_) alDeleteSources(1, &v.source);
        for (ALuint s : spare_) alDeleteSources(1, &s);
        for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

std::string OpenAlBackend::deviceName() const {
    const ALCchar* name = device_ ? alcGetString(device_, ALC_DEVICE_SPECIFIER) : nullptr;
    return name ? name : "?";
}

// Buffers are kept until the backend is destroyed and are looked up by instance id alone, so
// samples changed after a clip's first play are not heard.
ALuint OpenAlBackend::BufferFor(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.GetInstanceID()); it != buffers_.end()) return it->second;
    const int rate = clip.frequency > 0 ? clip.frequency : 22050;
    std::vector<int16_t> pcm;
    if (!clip.samples.empty()) {
        pcm.reserve(clip.samples.size());
        for (float s : clip.samples)
            pcm.push_back(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    } else {
        // Two silent seconds at 22050 Hz become 44100 zeros. The floor of one sample keeps the
        // buffer from being empty when the length is zero.
        pcm.assign(size_t(std::max(1.0f, std::min(clip.length, kMaxSilentSeconds) * float(rate))),
                   0);
    }
    // Stereo clips are mixed to mono: only mono buffers can be placed in space.
    if (clip.channels == 2 && !clip.samples.empty()) {
        // Mixing in place works because the write index never passes the pair being read: pair (2,
        // 3) goes to slot 1. The sum is taken as int, so two loud samples do not overflow 16 bits.
        // An odd sample at the end is dropped.
        for (size_t i = 0; 2 * i + 1 < pcm.size(); ++i)
            pcm[i] = int16_t((pcm[2 * i] + pcm[2 * i + 1]) / 2);
        pcm.resize(pcm.size() / 2);
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)), rate);
    buffers_[clip.GetInstanceID()] = buffer;
    return buffer;
}

// Returns 0, which is never a valid source name, when no source can be had. `sources_` counts
// sources made, not sources in use, so it does not fall when one is released.
ALuint OpenAlBackend::TakeSource() {
    if (!spare_.empty()) {
        ALuint s = spare_.back();
        spare_.pop_back();
        return s;
    }
    if (sources_ >= kMaxSources) return 0;
    ALuint s = 0;
    // Clears any older error, so that the check below speaks for alGenSources alone.
    alGetError();
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    ++sources_;
    return s;
}

// Stops first, because the buffer of a playing source cannot be changed. The caller must erase the
// voice afterwards, or two voices could end up sharing one source.
void OpenAlBackend::Release(Voice& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    spare_.push_back(v.source);
}

void OpenAlBackend::Apply(const Voice& v, const VoiceDesc& d) {
    alSourcef(v.source, AL_GAIN, std::max(0.0f, d.volume));
    // OpenAL's default ceiling is 1, which would flatten volumes above it; this lets them reach 4.
    alSourcef(v.source, AL_MAX_GAIN, 4.0f);
    // OpenAL plays forwards only and needs a pitch above 0.
    alSourcef(v.source, AL_PITCH, std::clamp(std::fabs(d.pitch), 0.05f, 4.0f));
    alSourcei(v.source, AL_LOOPING, d.loop ? AL_TRUE : AL_FALSE);
    // There is no partial blend: 0.5 is fully placed in space and 0.49 is fully flat. A flat voice
    // sits at the listener's own position with no rolloff, so moving the listener does not change
    // it.
    const bool placed = d.spatialBlend >= 0.5f;
    alSourcei(v.source, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
    Vector3 p = placed ? ToAl(d.position) : Vector3(0, 0, 0);
    alSource3f(v.source, AL_POSITION, p.x, p.y, p.z);
    alSourcef(v.source, AL_REFERENCE_DISTANCE, std::max(0.01f, d.minDistance));
    alSourcef(v.source, AL_MAX_DISTANCE, std::max(d.minDistance, d.maxDistance));
    alSourcef(v.source, AL_ROLLOFF_FACTOR, placed ? 1.0f : 0.0f);
}

// Acts only on a playing or a paused source. Calling alSourcePlay on one that has ended would
// start it again from the beginning.
void OpenAlBackend::ApplyPause(const Voice& v) {
    const bool hold = v.paused || (listenerPaused_ && !v.ignoreListenerPause);
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (hold && state == AL_PLAYING) alSourcePause(v.source);
    if (!hold && state == AL_PAUSED) alSourcePlay(v.source);
}

// Returns 0 for a voice that could not start; real ids count up from 1. The clip is checked before
// a source is taken, so a refused call uses none up.
VoiceId OpenAlBackend::Play(const VoiceDesc& d, double) {
    if (!d.clip) return 0;
    ALuint source = TakeSource();
    if (!source) return 0;
    Voice v;
    v.source = source;
    v.ignoreListenerPause = d.ignoreListenerPause;
    alSourcei(source, AL_BUFFER, ALint(BufferFor(*d.clip)));
    Apply(v, d);
    alSourcePlay(source);
    // Has to follow alSourcePlay, since only a playing source can be paused. A voice started while
    // the listener is paused is held here at once.
    ApplyPause(v);
    VoiceId id = nextId_++;
    voices_[id] = v;
    return id;
}

// The clip in `d` is not looked at: the voice keeps its buffer and its place in it. An unknown or
// finished id is ignored.
void OpenAlBackend::Change(VoiceId id, const VoiceDesc& d) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.ignoreListenerPause = d.ignoreListenerPause;
    Apply(it->second, d);
    ApplyPause(it->second);
}

void OpenAlBackend::SetPaused(VoiceId id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // Resuming a voice while the listener is paused only records the wish; the voice sounds again
    // when the listener resumes.
    it->second.paused = paused;
    ApplyPause(it->second);
}

void OpenAlBackend::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Release(it->second);
    voices_.erase(it);
}

// A paused voice counts as playing. One that has ended reads false even before Update removes it.
bool OpenAlBackend::IsPlaying(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
}

float OpenAlBackend::Time(VoiceId id) const {
    if (!IsPlaying(id)) return 0;
    ALfloat seconds = 0;
    // IsPlaying has just found the id, so at() cannot throw.
    alGetSourcef(voices_.at(id).source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::SetListener(const ListenerDesc& l) {
    Vector3 p = ToAl(l.position);
    Vector3 at = ToAl(l.rotation * Vector3(0, 0, 1)), up = ToAl(l.rotation * Vector3(0, 1, 0));
    const ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, std::max(0.0f, l.volume));
    // Voices are visited only when the pause flips, as this runs for every listener update. The
    // flag is stored first because ApplyPause reads it.
    if (l.paused != listenerPaused_) {
        listenerPaused_ = l.paused;
        for (auto& [id, v] : voices_) ApplyPause(v);
    }
}

void OpenAlBackend::Update(double) {
    // Voices that played through give their source back; IsPlaying reads false from now on.
    for (auto it = voices_.begin(); it != voices_.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        // Paused and looping voices do not reach this state by themselves, so they stay until
        // Stop.
        if (state == AL_STOPPED) {
            Release(it->second);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine

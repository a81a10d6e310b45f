#pragma once
// An animation controller as game code drives it: named parameters and triggers, a speed and
// the state last asked for. The desktop poses models from this state; headless keeps it only.
//
// Parameters come into being when first set: there is no controller asset that lists them.
// Setting a parameter as another type than it has is refused with a log line.
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace engine {

enum class AnimParamType { Int, Float, Bool, Trigger };

struct AnimParam {
    AnimParamType type = AnimParamType::Int;
    int intValue = 0;
    float floatValue = 0;
    bool boolValue = false;  // bools and triggers
};

class Animator : public Behaviour {
public:
    ENGINE_TYPE(Animator);

    std::string controller;  // by name
    float speed = 1.0f;
    std::string currentState;  // the state last played

    void SetInteger(const std::string& param, int value);
    void SetFloat(const std::string& param, float value);
    void SetBool(const std::string& param, bool value);
    void SetTrigger(const std::string& param);
    void ResetTrigger(const std::string& param);
    // Absent parameters read 0, 0.0 and false.
    int GetInteger(const std::string& param) const;
    float GetFloat(const std::string& param) const;
    bool GetBool(const std::string& param) const;
    bool IsTriggerSet(const std::string& param) const { return GetBool(param); }
    // Whether the trigger was set; clears it, as a transition taking it would.
    bool ConsumeTrigger(const std::string& param);

    void Play(const std::string& stateName) { currentState = stateName; }
    bool IsInState(const std::string& stateName) const { return currentState == stateName; }

    // Every parameter, for tools; the described field "parameters" shows the same list as
    // [name, type, value] entries.
    const std::map<std::string, AnimParam>& parameters() const { return parameters_; }

private:
    // The parameter to write, made when absent; null (after a log line) when it has another
    // type.
    AnimParam* Writable(const std::string& param, AnimParamType type);
    const AnimParam* Find(const std::string& param) const;

    std::map<std::string, AnimParam> parameters_;
};

}  // namespace engine

#pragma once
// A small typed event: one component raises it, others subscribe with a call of their own.
// Each subscription belongs to an object and lapses when that object dies, so a raise never
// reaches a destroyed listener; listeners hear it in the order they subscribed. The game's
// rules, which hold no object and outlive every level, subscribe for good and hear first.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace game {

template <class... Args>
class Event {
public:
    using Call = std::function<void(Args...)>;

    // One call per owner: subscribing again replaces it, so a listener enabled twice hears once.
    void Subscribe(engine::Object* owner, Call call) {
        Unsubscribe(owner);
        listeners_.push_back({owner, std::move(call)});
    }

    // For as long as the program runs; the caller subscribes once.
    void SubscribeForGood(Call call) { rules_.push_back(std::move(call)); }

    void Unsubscribe(const engine::Object* owner) {
        std::erase_if(listeners_, [owner](const Listener& l) { return l.owner.get() == owner; });
    }

    void Raise(Args... args) {
        for (const Call& rule : rules_) rule(args...);
        std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
        // A listener may subscribe or leave while it hears; this raise goes to those there now.
        const std::vector<Listener> now = listeners_;
        for (const Listener& l : now)
            if (l.owner) l.call(args...);
    }

private:
    struct Listener {
        engine::Ref<engine::Object> owner;
        Call call;
    };
    std::vector<Call> rules_;
    std::vector<Listener> listeners_;
};

}  // namespace game

#pragma once
// The small part of the Android runtime the game reaches through the engine's bridge: look up
// a class by name, read one of its static strings, make an object with its no-argument
// constructor, call a method with arguments, and the current activity. Here the runtime is
// simulated: it knows the intent class and the activity's startActivity, records every call
// (System::bridgeCalls), and delivers a text share intent to System::receiveShare. A class,
// field or method it does not know is logged and answered with nothing.
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine::os {

struct JavaObjectState;

class AndroidJavaObject {
public:
    // A new object of `className` by its no-argument constructor.
    explicit AndroidJavaObject(const std::string& className);
    AndroidJavaObject() = default;

    using Arg = std::variant<std::string, AndroidJavaObject>;
    // Calls `method` with `args`; a method that returns an object (the intent's setters return
    // the intent) gives it back, otherwise a null object.
    AndroidJavaObject Call(const std::string& method, const std::vector<Arg>& args = {});
    bool isNull() const { return !state_; }
    const std::string& className() const;

private:
    friend AndroidJavaObject CurrentActivity();
    std::shared_ptr<JavaObjectState> state_;
};

class AndroidJavaClass {
public:
    explicit AndroidJavaClass(const std::string& className);
    // A static string field; "" (after a log line) when the class has none of that name.
    std::string GetStatic(const std::string& field) const;

private:
    std::string name_;
    bool known_ = false;
};

// The activity the game runs in.
AndroidJavaObject CurrentActivity();

}  // namespace engine::os

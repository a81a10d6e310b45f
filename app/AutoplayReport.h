#pragma once
// The transcript of a mission the bot plays: the mission and its target, each kill as it
// happens with the coins it paid, what the bot does of note, and the outcome with the time left,
// the coins and the mission it opened.
#include <functional>
#include <string>

namespace app {

class AutoplayReport {
public:
    enum class Outcome { Running, Won, Failed };

    explicit AutoplayReport(std::function<void(const std::string&)> print);

    // Once a frame: notices the mission's start, kills and end.
    void Observe();
    // A line of the bot's own, stamped with the mission clock.
    void Say(const std::string& line);
    Outcome outcome() const { return outcome_; }
    // Seconds left on the mission's clock; 0 without one.
    static float TimeLeft();

private:
    void Begin();
    void End(bool won);
    std::string Stamp() const;

    std::function<void(const std::string&)> print_;
    Outcome outcome_ = Outcome::Running;
    bool begun_ = false;
    int kills_ = 0, target_ = 0;
    int startCash_ = 0, startUnlocked_ = 0;
};

}  // namespace app

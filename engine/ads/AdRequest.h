#pragma once
// An ad request, made with its builder the way a mobile ads SDK's is. The request remembers
// the builder's calls in their order, which is what the network logs and tests read.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::ads {

class AdRequest {
public:
    class Builder;

    const std::vector<std::string>& testDevices() const { return testDevices_; }
    const std::vector<std::string>& keywords() const { return keywords_; }
    std::optional<bool> childDirected() const { return childDirected_; }
    const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }
    // "testDevice SIMULATOR; keyword game; childDirected false; extra color_bg=9B30FF".
    std::string Describe() const;

private:
    friend class Builder;
    std::vector<std::string> testDevices_;
    std::vector<std::string> keywords_;
    std::optional<bool> childDirected_;
    std::vector<std::pair<std::string, std::string>> extras_;
    std::vector<std::string> steps_;
};

class AdRequest::Builder {
public:
    Builder& AddTestDevice(std::string deviceId);
    Builder& AddKeyword(std::string keyword);
    Builder& TagForChildDirectedTreatment(bool childDirected);
    Builder& AddExtra(std::string key, std::string value);
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

}  // namespace engine::ads

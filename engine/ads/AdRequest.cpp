/*
 * Fills a request through chained builder calls. The four setters here each store their value and
 * also add a line of text to steps_, which Describe joins with "; ", so a request with no calls
 * describes itself as an empty string.
 */
#include "engine/ads/AdRequest.h"

#include <fmt/format.h>

namespace engine::ads {

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string deviceId) {
    // The text is built before the move below, which leaves deviceId unspecified.
    request_.steps_.push_back("testDevice " + deviceId);
    request_.testDevices_.push_back(std::move(deviceId));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
    request_.steps_.push_back("keyword " + keyword);
    request_.keywords_.push_back(std::move(keyword));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool childDirected) {
    request_.steps_.push_back(fmt::format("childDirected {}", childDirected));
    request_.childDirected_ = childDirected;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
    request_.steps_.push_back(fmt::format("extra {}={}", key, value));
    request_.extras_.emplace_back(std::move(key), std::move(value));
    return *this;
}

std::string AdRequest::Describe() const {
    return fmt::format("{}", fmt::join(steps_, "; "));
}

}  // namespace engine::ads

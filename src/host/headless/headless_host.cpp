#include "host/headless/headless_host.h"

HeadlessHost::HeadlessHost(std::vector<Key> keys, std::string date)
    : keys_(keys.begin(), keys.end()), date_(std::move(date)) {}

Key HeadlessHost::nextKey(const Screen&) {
    if (keys_.empty()) throw EndOfInput{};
    Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void HeadlessHost::tone(int, int) { ++tones_; }

void HeadlessHost::addKeys(const std::vector<Key>& keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

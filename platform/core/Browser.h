// Opening an address in the system browser (privacy policy, user agreement). Fire and
// forget: the game learns nothing back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Browser {
public:
    virtual ~Browser() = default;
    virtual void Open(std::string_view url) = 0;
};

// Keeps the addresses instead of opening them; for tests and the headless driver.
class RecordingBrowser final : public Browser {
public:
    void Open(std::string_view url) override { opened_.emplace_back(url); }

    const std::vector<std::string>& Opened() const { return opened_; }
    std::vector<std::string> TakeOpened() {
        std::vector<std::string> taken;
        taken.swap(opened_);
        return taken;
    }

private:
    std::vector<std::string> opened_;
};

}  // namespace plat

#include "app/Toast.h"

#include <spdlog/spdlog.h>

#include "toolkit/Node.h"

namespace gp {

void Toast::Awake() { Instance = GetHandle<Toast>(); }

void Toast::Show(const std::string& content) {
    if (!text || !window) return;
    text->text = content;
    window->SetActive(true);
    // Each message gets its full two seconds: a new one restarts the timer.
    StopSequence(sequence_);
    sequence_ = StartSequence(Timer(++count_));
}

tk::Sequence Toast::Timer(std::uint64_t toast) {
    co_await tk::Wait(kSeconds);
    if (toast == count_ && window) window->SetActive(false);
}

void ShowToast(const std::string& content) {
    if (Toast* toast = Toast::Instance.Get()) {
        toast->Show(content);
    } else {
        spdlog::debug("no game screen to show the toast '{}'", content);
    }
}

}  // namespace gp

// The toast: one short message over every panel for two seconds, a new one restarting the
// timer. A component on the game view's object, made with the view's template; the view's
// ShowTip shows through it, and folders that must not know the board (the bridge) call
// ShowToast, which drops the message when no game screen is there to show it.
#pragma once

#include <cstdint>
#include <string>

#include "app/Instance.h"
#include "toolkit/Components.h"
#include "toolkit/Sequence.h"

namespace gp {

class Toast : public tk::Component {
public:
    static inline InstanceOf<Toast> Instance;
    static constexpr float kSeconds = 2;

    tk::Text* text = nullptr;
    tk::Node* window = nullptr;

    void Show(const std::string& content);

protected:
    void Awake() override;

private:
    tk::Sequence Timer(std::uint64_t toast);

    std::uint64_t count_ = 0;
    tk::SequenceId sequence_ = 0;
};

// The live game screen's toast; nothing without one.
void ShowToast(const std::string& content);

}  // namespace gp

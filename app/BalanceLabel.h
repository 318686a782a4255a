// Every display of the red-packet balance T.playerYuE goes through one rule: the stored value
// with `decimals` decimals, rounded half up, then a suffix. A BalanceLabel on a text keeps it
// showing the balance as it is now: it looks again in each frame and writes only a change,
// so a panel left open never shows a figure the balance has moved on from.
#pragma once

#include <string>

#include "toolkit/Component.h"

namespace tk {
class Text;
}

namespace gp {

// The balance `yuan` as every screen shows it.
std::string BalanceText(float yuan, int decimals = 2);

class BalanceLabel : public tk::Component {
public:
    tk::Text* text = nullptr;
    int decimals = 2;
    std::string suffix = "元";

    // Writes the current balance now.
    void Show();

protected:
    void OnEnable() override;
    void Update(float dt) override;

private:
    std::string shown_;
};

// Puts a BalanceLabel on `text`'s node.
BalanceLabel& FollowBalance(tk::Text& text, int decimals, std::string suffix = "元");

}  // namespace gp

/*
 * Formats the balance and keeps labels in step with it by comparing the finished text, so a change
 * too small for the shown decimals writes nothing.
 */
#include "app/BalanceLabel.h"

#include "app/T.h"
#include "platform/core/Format.h"
#include "toolkit/Components.h"
#include "toolkit/Node.h"

namespace gp {

std::string BalanceText(float yuan, int decimals) { return plat::text::Fixed(yuan, decimals); }

void BalanceLabel::Show() {
    if (!text) return;
    std::string now = BalanceText(T.playerYuE, decimals) + suffix;
    // The second test notices text written by other code, which shown_ alone would miss.
    if (now == shown_ && text->text == now) return;
    shown_ = now;
    text->text = std::move(now);
}

void BalanceLabel::OnEnable() { Show(); }

void BalanceLabel::Update(float) { Show(); }

BalanceLabel& FollowBalance(tk::Text& text, int decimals, std::string suffix) {
    auto& label = text.GetNode().AddComponent<BalanceLabel>();
    label.text = &text;
    label.decimals = decimals;
    label.suffix = std::move(suffix);
    label.Show();
    return label;
}

}  // namespace gp

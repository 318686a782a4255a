/*
 * Fills a winners row with generated content: Start and later refreshes both go through
 * ChangeContent, which draws an amount and a name and stamps the current local date. BuildUserItem
 * lays out the row and leaves its texts empty until then.
 */
#include "redpacket/UserItem.h"

#include "app/Game.h"
#include "app/UiBuild.h"
#include "app/Winners.h"
#include "platform/core/Clock.h"

namespace gp {

void UserItem::Start() { ChangeContent(); }

void UserItem::ChangeContent() {
    plat::Random& random = Svc().decor;
    if (best) best->SetActive(true);
    // Drawn in whole cents, so the text and the highlight test work on the exact integer; only
    // userMoney is a float. The + 1 lets kRowMaxCents itself come up.
    const int cents = random.Range(winners::kRowMinCents, winners::kRowMaxCents + 1);
    userMoney = static_cast<float>(cents) * 0.01f;
    if (nameTxt) nameTxt->text = winners::GetChinessName(random);
    if (moneyTxt) moneyTxt->text = winners::CentsText(cents);
    if (timeTxt) timeTxt->text = winners::RowDate(Svc().clock.Local());
    if (best && !winners::RowHighlighted(cents)) best->SetActive(false);
}

tk::Node& BuildUserItem(tk::Node& parent, std::string name) {
    tk::Node& row = ui::Empty(parent, std::move(name), {0, 0}, {800, 90});
    auto& item = row.AddComponent<UserItem>();
    auto& best = ui::Image(row, "best", "ui/glow", {280, 0}, {220, 90}, tk::Color::Rgb(255, 220, 120, 200));
    best.raycastTarget = false;
    item.best = &best.GetNode();
    item.nameTxt = &ui::Label(row, "nameTxt", "", {-250, 0}, 36);
    item.timeTxt = &ui::Label(row, "timeTxt", "", {30, 0}, 32);
    item.moneyTxt = &ui::Label(row, "moneyTxt", "", {280, 0}, 36);
    return row;
}

}  // namespace gp

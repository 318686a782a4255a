// Interface only until the winners' marquee lands: rows exist and stay blank.
#include "wallet/UserItem.h"

#include "app/UiBuild.h"

namespace gp {

void UserItem::ChangeContent() {}

tk::Node& BuildUserItem(tk::Node& parent, std::string name) {
    tk::Node& row = ui::Empty(parent, std::move(name), {0, 0}, {800, 90});
    auto& item = row.AddComponent<UserItem>();
    item.nameTxt = &ui::Label(row, "nameTxt", "", {-250, 0}, 36);
    item.timeTxt = &ui::Label(row, "timeTxt", "", {30, 0}, 32);
    item.moneyTxt = &ui::Label(row, "moneyTxt", "", {280, 0}, 36);
    return row;
}

}  // namespace gp

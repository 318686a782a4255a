// One row of a winners list: a generated user name, today's date and an amount of 0.01 to
// 87.99 yuan, with a highlight for amounts above 50 yuan. Its template is "UserItem"; the
// super red packet panel shows a column of them and refreshes them with ChangeContent.
#pragma once

#include "toolkit/Components.h"

namespace gp {

class UserItem : public tk::Component {
public:
    tk::Text* nameTxt = nullptr;
    tk::Text* timeTxt = nullptr;
    tk::Text* moneyTxt = nullptr;
    tk::Node* best = nullptr;
    float userMoney = 0;

    // Draws a new name and amount for the row.
    void ChangeContent();

protected:
    void Start() override;
};

// A row under `parent`, named `name`.
tk::Node& BuildUserItem(tk::Node& parent, std::string name);

}  // namespace gp

// One row of a winners list: a generated user name, today's date and an amount, with a
// highlight for large amounts. Its template is "UserItem"; the super red packet panel shows
// a column of them.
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
};

// A row under `parent`, named `name`.
tk::Node& BuildUserItem(tk::Node& parent, std::string name);

}  // namespace gp

/*
 * Shows and stores a three-field form. BuildAddressUI creates the nodes and hands the component
 * its fields and buttons, Start fills the fields from the preference store, and Update copies each
 * field to the label the player actually sees. A save is accepted only when all three fields hold
 * something; it writes them in one batch and then hides the form.
 */
#include "wallet/AddressUI.h"

#include "app/Game.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/Toast.h"
#include "app/UiBuild.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
const tk::Color kBrown = tk::Color::Rgb(110, 60, 30);
const tk::Color kHint = tk::Color::Rgb(170, 150, 140);

// The field's text, or its placeholder in a paler colour, on the label inside it.
void Mirror(tk::InputField* field) {
    if (!field) return;
    // The label is found by the name "Text", which Field gives it. Rename it in one place only and
    // the box stays blank without an error, because the null check below returns quietly.
    tk::Node* labelNode = field->GetNode().Find("Text");
    auto* label = labelNode ? labelNode->GetComponent<tk::Text>() : nullptr;
    if (!label) return;
    const bool empty = field->text.empty();
    const std::string& shown = empty ? field->placeholder : field->text;
    // Runs every frame, so the string is copied only when it differs.
    if (label->text != shown) label->text = shown;
    // Set even when the text did not change: a player who types exactly the placeholder's words
    // leaves the label's string equal, yet the colour must still turn from hint to brown.
    label->color = empty ? kHint : kBrown;
}

tk::InputField& Field(tk::Node& parent, std::string name, std::string title, std::string hint, float y, int limit) {
    // `name` is only read here, since the next statement moves it into the box's node.
    ui::Label(parent, name + "Title", std::move(title), {-250, y}, 38, kBrown, {200, 70}).align = tk::TextAlign::Left;
    auto& box = ui::Image(parent, std::move(name), "@rounded", {110, y}, {500, 80}, tk::Color::Rgb(255, 250, 240));
    box.raycastTarget = true;  // the box is where a finger starts typing
    auto& field = box.GetNode().AddComponent<tk::InputField>();
    field.placeholder = std::move(hint);
    field.characterLimit = limit;
    ui::Label(box.GetNode(), "Text", "", {0, 0}, 34, kBrown, {470, 70}).align = tk::TextAlign::Left;
    return field;
}
}  // namespace

void AddressUI::Awake() {
    if (saveBtn) saveBtn->AddListener([this] { OnSaveClick(); });
    // Closing only hides the form: nothing is written, and the typed text stays in the fields.
    if (closeBtn) closeBtn->AddListener([this] { GetNode().SetActive(false); });
}

void AddressUI::Start() {
    const plat::PrefStore& prefs = Svc().prefs;
    // A key never saved gives "", so Mirror shows that field's placeholder.
    if (peopleInput) peopleInput->SetText(plat::Get(prefs, kPeopleInput, ""));
    if (phoneInput) phoneInput->SetText(plat::Get(prefs, kPhoneInput, ""));
    if (addressInput) addressInput->SetText(plat::Get(prefs, kAddressInput, ""));
}

void AddressUI::Update(float) {
    Mirror(peopleInput);
    Mirror(phoneInput);
    Mirror(addressInput);
}

void AddressUI::OnSaveClick() {
    T.ButtonSound();
    // A form with a blank field is not saved, and says so rather than "saved".
    for (const tk::InputField* field : {peopleInput, phoneInput, addressInput}) {
        // A missing field counts as blank, and so does one holding only spaces, tabs or newlines.
        // " A " passes and is stored with its spaces, as nothing is trimmed.
        if (!field || field->text.find_first_not_of(" \t\n") == std::string::npos) {
            ShowToast("请填写完整的收货信息");
            return;
        }
    }
    {
        plat::PrefStore& prefs = Svc().prefs;
        // The batch lives only inside this block, so it has ended before the toast reports
        // success.
        plat::PrefBatch batch(prefs);
        plat::Set(prefs, kPeopleInput, peopleInput ? peopleInput->text : "");
        plat::Set(prefs, kPhoneInput, phoneInput ? phoneInput->text : "");
        plat::Set(prefs, kAddressInput, addressInput ? addressInput->text : "");
    }
    ShowToast("保存成功");
    GetNode().SetActive(false);
}

tk::Node& BuildAddressUI(tk::Node& parent) {
    const tk::Color cream = tk::Color::Rgb(255, 236, 170);
    const tk::Color outline = tk::Color::Rgb(150, 60, 20);
    tk::Node& root = ui::Empty(parent, "AddressUI", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer + 1);
    auto& form = root.AddComponent<AddressUI>();
    ui::Dimmer(root);
    auto& bodyImage = ui::Image(root, "body", "ui/panel", {0, 80}, {860, 820});
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 340}, {680, 170});
    ui::Outlined(ui::Label(body, "title", "收货地址", {0, 350}, 66, cream, {560, 100}), outline, 5).bold = true;
    form.closeBtn = &ui::Button(body, "closeBtn", "ui/close", {390, 360}, {90, 90});
    form.peopleInput = &Field(body, "peopleInput", "收货人", "请输入姓名", 160, 20);
    form.phoneInput = &Field(body, "phoneInput", "手机号", "请输入手机号码", 40, 11);
    form.addressInput = &Field(body, "addressInput", "详细地址", "省市区街道门牌号", -80, 60);
    ui::Label(body, "note", "奖品将寄送至以上地址，请认真填写", {0, -180}, 30, kBrown, {720, 50});
    form.saveBtn = &ui::Button(body, "OnSaveClick", "ui/button_yellow", {0, -290}, {420, 130}, "保存", 54);
    // The form is returned still active, unlike the failure panel, which its builder hides.
    return root;
}

}  // namespace gp

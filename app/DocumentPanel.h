// A document shipped with the game (the privacy policy, the user agreement), shown in the
// game itself: a title, the wrapped text and a close button. The settings panel opens it for
// the addresses that name a shipped document ("document:<resource>").
#pragma once

#include <string>
#include <string_view>

#include "app/Instance.h"
#include "toolkit/Components.h"

namespace gp {

class DocumentPanel : public tk::Component {
public:
    static inline InstanceOf<DocumentPanel> Instance;
    static constexpr std::string_view kScheme = "document:";

    tk::Text* title = nullptr;
    tk::Text* body = nullptr;
    tk::Button* closeBtn = nullptr;

    // Shows the document: its first line is the title, the rest the text.
    void Show(const std::string& document);
    void ClosePanel();

    // The shipped document an address names, or false (logged) when it names none.
    static bool Open(std::string_view address);

protected:
    void Awake() override;
};

tk::Node& BuildDocumentPanel(tk::Node& parent);

}  // namespace gp

// The video offer panel of one prop: shown when the player presses a prop whose stock is
// empty, it counts down three seconds on its ring and then asks for a rewarded video by
// itself (or at once when the receive button is pressed). A watched video flies one of the
// prop to its button. The close button shows after the 3-2-1 reveal.
//
// Four panels of one design, made by the game view's panel loader and then shown and hidden:
// DeleteStarView (hammer, index 2), ExchangeStarView (reset, 3), ChangeStarColorView (colour
// change, 12), ZhaDanStarView (bomb, 14). The outcome comes from the video callback, or from
// the host as the message VideoCallback to the panel's object; only "suss", "false" and
// "no ad" do anything, and only as the answer to the video the panel asked for.
#pragma once

#include <array>
#include <string>

#include "app/Instance.h"
#include "app/PanelParts.h"
#include "bridge/ViewVideoGate.h"
#include "props/PropKind.h"
#include "toolkit/Components.h"

namespace gp {

class PropOfferView : public tk::Component {
public:
    tk::Button* closeBtn = nullptr;
    tk::Button* receiveBtn = nullptr;
    tk::Image* mask = nullptr;  // the countdown ring: fill 1 full, 0 empty
    float masktimes = 0;
    bool isDJSTime = false;
    int addnoAD = 0;
    // Grants only on the answer to a video this panel asked for.
    ViewVideoGate gate;
    tk::Image* djs = nullptr;
    tk::Text* djsText = nullptr;  // the reveal digit as text, over the digit sprite
    // Digits 1, 2, 3; the digit itself is also written in djsText.
    std::array<std::string, 3> DJSImg{"ui/badge", "ui/badge", "ui/badge"};

    void ShowVideo();
    void VideoCallback(const std::string& status);
    void ClosePanel();
    void OpenPanel();
    void OpenClose();

    PropKind Kind() const { return kind_; }
    // The live panel of a prop, if it has been made.
    static PropOfferView* Of(PropKind kind);

protected:
    explicit PropOfferView(PropKind kind) : kind_(kind) {}
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update(float dt) override;
    virtual void Register() = 0;

private:
    PropKind kind_;
    tk::SequenceId reveal_ = 0;
};

class DeleteStarView final : public PropOfferView {
public:
    static inline InstanceOf<DeleteStarView> Instance;
    static constexpr PropKind kKind = PropKind::Hammer;
    DeleteStarView() : PropOfferView(kKind) {}

protected:
    void Register() override { Instance = GetHandle<DeleteStarView>(); }
};

class ZhaDanStarView final : public PropOfferView {
public:
    static inline InstanceOf<ZhaDanStarView> Instance;
    static constexpr PropKind kKind = PropKind::Bomb;
    ZhaDanStarView() : PropOfferView(kKind) {}

protected:
    void Register() override { Instance = GetHandle<ZhaDanStarView>(); }
};

class ChangeStarColorView final : public PropOfferView {
public:
    static inline InstanceOf<ChangeStarColorView> Instance;
    static constexpr PropKind kKind = PropKind::ColorChange;
    ChangeStarColorView() : PropOfferView(kKind) {}

protected:
    void Register() override { Instance = GetHandle<ChangeStarColorView>(); }
};

class ExchangeStarView final : public PropOfferView {
public:
    static inline InstanceOf<ExchangeStarView> Instance;
    static constexpr PropKind kKind = PropKind::Reset;
    ExchangeStarView() : PropOfferView(kKind) {}

protected:
    void Register() override { Instance = GetHandle<ExchangeStarView>(); }
};

tk::Node& BuildDeleteStarView(tk::Node& parent);
tk::Node& BuildZhaDanStarView(tk::Node& parent);
tk::Node& BuildChangeStarColorView(tk::Node& parent);
tk::Node& BuildExchangeStarView(tk::Node& parent);

}  // namespace gp

// The install offer (object "InstallPanel"): the offered app's name and icon from the host
// ("getAppInfo": the name, a comma, the icon as Base64 of an image file). The icon is decoded
// and scaled into a 122 × 122 picture; an answer without a comma, bad Base64, oversized data
// or a picture that does not decode leaves the icon empty. On screen from GetApkInfo() until
// its "getHB" press or an install reward arrives (the route kInstallOfferActive).
// Made, off screen, when the game view is entered (MakeInstallOffer), so the host's message
// GetApkInfo finds it: the host decides when an offer comes; the game never asks by itself.
// The close control moves it off screen.
// The button by iconState: "-1" "onIconClicked", "1" "startTargetApk", "2" "getHB" and off;
// the host moves iconState on with the message SetIconState ("1" installed, "2" started),
// and the button and the line under the name say what the next press does.
#pragma once

#include <optional>
#include <string>

#include "app/Instance.h"
#include "bridge/Picture.h"
#include "toolkit/Components.h"

namespace gp {

class InstallPanel : public tk::Component {
public:
    static inline InstanceOf<InstallPanel> instance;
    static constexpr int kIconSide = 122;
    // Base64 of an icon longer than this is refused before decoding.
    static constexpr std::size_t kMaxIconBytes = 512 * 1024;

    std::optional<Picture> icon;
    // What the screen shows in the icon's place: the toolkit draws sprites by name only.
    tk::Image* iconImage = nullptr;
    tk::Text* apkNameTxt = nullptr;
    tk::Text* btnTxt = nullptr;
    tk::Button* btn = nullptr;
    tk::Button* closeBtn = nullptr;
    tk::Text* twoTxt = nullptr;
    std::string iconState = "-1";
    std::string appName;
    bool isOpen = false;

    void GetApkInfo();
    void GameActive(bool open);
    // The icon text of the host's answer as a 122 × 122 picture; nullopt when unusable.
    static std::optional<Picture> GetIconSprite(const std::string& str);
    void OnBtn();
    // The button's text and the line under the name for `iconState`.
    void ShowState();

protected:
    void Awake() override;
};

tk::Node& BuildInstallPanel(tk::Node& parent);

// Makes the offer, off screen, for the host's GetApkInfo.
void MakeInstallOffer();

// Nearest-neighbour scaling of a picture to side × side.
Picture ScalePicture(const Picture& source, int side);

}  // namespace gp

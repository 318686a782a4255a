/*
 * Asks the player to choose between a fresh run and the saved one, then carries the choice out on
 * the current board. The builder stores both buttons and the score text in the component, which
 * Awake and Start rely on: a pointer still null there is skipped. Each choice sets
 * BoardRecord::isStart before it calls the board and destroys the prompt last.
 */
#include "props/ContinueGameView.h"

#include <string>

#include "app/Game.h"
#include "app/GameBoard.h"
#include "app/T.h"
#include "app/UiBuild.h"
#include "board/BoardKeys.h"
#include "board/BoardRecord.h"
#include "platform/core/PrefStore.h"
#include "toolkit/Design.h"

namespace gp {

void ContinueGameView::Awake() {
    if (startBtn) startBtn->AddListener([this] { StartVoid(); });
    if (continueBtn) continueBtn->AddListener([this] { ContinueVoid(); });
}

void ContinueGameView::Start() {
    if (txt) txt->text = std::to_string(T.score);
}

// The old score is cleared in memory and in the preference store before the board resets. Without
// a current board both are still cleared and the prompt still closes.
void ContinueGameView::StartVoid() {
    T.ButtonSound();
    BoardRecord::isStart = true;
    T.score = 0;
    plat::Set(Svc().prefs, kScoreKey, 0);
    if (GameBoard* board = CurrentBoard()) board->ResetGame();
    Close();
}

// Writes no score, unlike StartVoid: T.score and its stored copy stay as they are when the board
// is asked to go on.
void ContinueGameView::ContinueVoid() {
    T.ButtonSound();
    BoardRecord::isStart = false;
    if (GameBoard* board = CurrentBoard()) board->ContineueGame();
    Close();
}

// Gone at once, so a second press cannot run the other choice as well.
void ContinueGameView::Close() { GetNode().Destroy(); }

// --- template

tk::Node& BuildContinueGameView(tk::Node& parent) {
    const tk::Color titleColor = tk::Color::Rgb(255, 236, 170);
    const tk::Color titleOutline = tk::Color::Rgb(150, 60, 20);
    const tk::Color bodyText = tk::Color::Rgb(110, 60, 30);

    tk::Node& root = ui::Empty(parent, "ContinueGameView", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    auto& view = root.AddComponent<ContinueGameView>();
    ui::Dimmer(root);

    auto& bodyImage = ui::Image(root, "panel", "ui/panel", {0, 0}, {820, 760});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 330}, {700, 180});
    ui::Outlined(ui::Label(body, "title", "继续上局?", {0, 340}, 72, titleColor, {560, 100}), titleOutline, 5).bold = true;
    ui::Label(body, "scoreTitle", "上局得分", {0, 160}, 46, bodyText, {500, 70});
    // The "0" only holds the place until Start writes T.score.
    view.txt = &ui::Outlined(ui::Label(body, "txt", "0", {0, 50}, 96, tk::Color::Rgb(255, 200, 60), {600, 120}),
                             titleOutline, 4);
    view.txt->bold = true;

    view.startBtn = &ui::Button(body, "startBtn", "ui/button_yellow", {-180, -220}, {320, 130}, "新游戏", 50);
    view.continueBtn = &ui::Button(body, "continueBtn", "ui/button_green", {180, -220}, {320, 130}, "继续", 50);
    return root;
}

}  // namespace gp

/*
 * Puts tappable red-packet bubbles on the board's stars and opens the doubling view when one is
 * tapped. BubbleAfterDropIn passes each drop-in to the spawner, which waits, checks that the same
 * board is still in play, draws the chance and picks a star. The bubble is a child of its star and
 * destroys itself after a tap.
 */
#include "redpacket/QPHB.h"

#include <vector>

#include <spdlog/spdlog.h>

#include "app/Feature.h"
#include "app/Game.h"
#include "app/GameBoard.h"
#include "app/T.h"
#include "app/UiBuild.h"
#include "platform/core/Random.h"
#include "redpacket/RedPacketOpeners.h"
#include "redpacket/RedPacketRecord.h"

namespace gp {

namespace {
constexpr const char* kBubbleName = "PFHB";
constexpr int kGuideRows = 6;
}  // namespace

void QPHB::Awake() {
    Instance = GetHandle<QPHB>();
    if (auto* button = GetNode().GetComponent<tk::Button>()) button->AddListener([this] { DianJi(); });
}

void QPHB::Start() { T.ButtonSound(); }

void QPHB::DianJi() {
    // Tells TestBtn that the call comes from a tap. Called without it, TestBtn opens the view but
    // leaves the bubble in place.
    isdianji = true;
    TestBtn();
}

void QPHB::TestBtn() {
    if (T.startGuild == 0) {
        RunOpener("HideStartGuide");
    }
    OpenGiveHBDoubleView(4);
    if (isdianji) {
        isdianji = false;
        GetNode().Destroy();
    }
}

tk::Node& BuildQPHB(tk::Node& star) {
    auto& button = ui::Button(star, kBubbleName, "ui/redpacket", {30, 30}, {64, 76});
    button.GetNode().AddComponent<QPHB>();
    auto& tweens = star.GetScene().Tweens();
    // Swells to 1.12 and back, 0.6 s each way, without end.
    tweens.Scale(button.GetNode(), 1.12f, 0.6f).SetLoops(-1, tk::LoopType::Yoyo);
    return button.GetNode();
}

void QPHBSpawner::Awake() { Instance = GetHandle<QPHBSpawner>(); }

void QPHBSpawner::OnDropIn(std::uint64_t generation) { StartSequence(AfterDropIn(generation)); }

tk::Sequence QPHBSpawner::AfterDropIn(std::uint64_t generation) {
    co_await tk::Wait(kWaitSeconds);
    auto* board = CurrentBoard();
    // Ten seconds have passed, so the board is looked up again; a different generation means this
    // drop-in belongs to a board already replaced.
    if (!board || board->BoardGeneration() != generation || !board->RegularBoardInPlay()) co_return;
    // The draw runs from 0 to 99, so the values 0 to 29 let a bubble through.
    if (Svc().random.Range(0, 100) >= kChancePercent) co_return;
    SpawnBubble();
}

bool QPHBSpawner::SpawnBubble() {
    auto* board = CurrentBoard();
    if (!board) return false;
    int rows = T.startGuild != 0 ? GameBoard::kRows : kGuideRows;
    std::vector<tk::Node*> eligible;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < GameBoard::kColumns; ++x) {
            tk::Node* star = board->StarObject(x, y);
            // Empty cells give null. A star that carries a bubble is known by its child's name,
            // which BuildQPHB must therefore take from the same constant.
            if (star && !star->Find(kBubbleName)) eligible.push_back(star);
        }
    }
    if (eligible.empty()) return false;
    tk::Node* chosen = eligible[static_cast<std::size_t>(Svc().random.Range(0, static_cast<int>(eligible.size())))];
    BuildQPHB(*chosen);
    if (RedPackets().pfhbshow == 0) QPHB::loadPfhb = true;
    return true;
}

void BubbleAfterDropIn(std::uint64_t boardGeneration) {
    if (auto* spawner = QPHBSpawner::Instance.Get()) spawner->OnDropIn(boardGeneration);
}

}  // namespace gp

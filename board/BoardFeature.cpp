/*
 * Connects the board's figures to the application through three functions handed over in one
 * Feature value. One restores a figure from the stored preferences, one passes configured values
 * on to the scoring and blast figures, and one writes the figures out as JSON. They share no state
 * of their own: all work on the static members of BoardRecord, and the level-pass flag alone is
 * read from the live board.
 */
#include "board/BoardFeature.h"

#include <nlohmann/json.hpp>

#include "app/ConfigDocument.h"
#include "app/Game.h"
#include "app/GameBoard.h"
#include "board/BoardKeys.h"
#include "board/BoardRecord.h"
#include "platform/core/PrefStore.h"

namespace gp {

namespace {
// A missing key reads as 0, which means that no game view has been entered yet.
void LoadBoardRecord() { BoardRecord::newplayerGuildNum = plat::Get(Svc().prefs, kNewPlayerGuideKey, 0); }

// Under the names the figures had as fields of T. The level-pass flag is the live board's,
// false without a game screen.
void AddBoardRecordJson(nlohmann::json& record) {
    record["isStart"] = BoardRecord::isStart.Get();
    record["finishLevel"] = BoardRecord::finishLevel.Get();
    record["newplayerGuildNum"] = BoardRecord::newplayerGuildNum.Get();
    record["isDeleteCanvas"] = BoardRecord::keepRaisedLayers.Get();
    record["scoreBasenum"] = BoardRecord::scoreBasenum.Get();
    record["socreP2"] = BoardRecord::socreP2.Get();
    record["socreP3"] = BoardRecord::socreP3.Get();
    record["starBlastInterval"] = BoardRecord::starBlastInterval.Get();
    const GameBoard* board = CurrentBoard();
    record["isnowGuoGuan"] = board != nullptr && board->isnowGuoGuan;
}

void ApplyBoardConfig(const Root& document) {
    TakeIfSet(document.levelConfig.p1, BoardRecord::scoreBasenum.Get());
    TakeIfSet(document.levelConfig.p2, BoardRecord::socreP2.Get());
    TakeIfSet(document.levelConfig.p3, BoardRecord::socreP3.Get());
    TakeIfSet(document.redPacketConfig.starBlastInterval, BoardRecord::starBlastInterval.Get());
}
}  // namespace

Feature BoardFeature() {
    return {.name = "board",
            .loadRecord = LoadBoardRecord,
            .applyConfig = ApplyBoardConfig,
            .addRecordJson = AddBoardRecordJson};
}

}  // namespace gp

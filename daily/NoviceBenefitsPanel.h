// The novice benefits panel ("NoviceBenefitsPanel", entry "OpenNoviceBenefitsPanel"): seven
// days of four targets each (red-packet money collected, levels passed, tasks finished,
// videos watched) against the novice counters, a fixed reward per finished task into the
// new-player total with its bar towards 88.88 yuan, and the deadline five days after the
// panel was first opened.
//
// Deadline: counted on server time ("ServerTimeNoviceBenefitsPanel" holds the first opening).
// The text is set when the panel opens, then changes once a second while the panel shows,
// until every part is 0 or less; past the deadline the negative remainder shows and
// nothing counts.
//
// A claim stores its mark ("TaskItem" + day + row) and the reward in one batch.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/Instance.h"
#include "daily/NoviceRules.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

class NoviceTaskItem : public tk::Component {
public:
    tk::Text* taskStr = nullptr;
    tk::Text* fillNumber = nullptr;
    tk::Text* addsMoney = nullptr;
    tk::Text* finishType = nullptr;
    tk::Text* finishRewardTxt = nullptr;
    tk::Image* fill = nullptr;
    tk::Image* addsImg = nullptr;
    tk::Button* GoFinish = nullptr;
    tk::Node* showBtns = nullptr;
    tk::Node* finish = nullptr;
    float finishReword = 0;
    int Item_id = 0;
};

class NoviceBenefitsPanel : public tk::Component {
public:
    static inline InstanceOf<NoviceBenefitsPanel> Instance;

    tk::Template dayTemplate;
    tk::Node* daysParent = nullptr;
    tk::Template itemTemplate;
    tk::Node* ItemParent = nullptr;
    std::array<std::string, novice::kRows> taskStr_F{"累计领取红包", "累计通过", "完成", "累计观看"};
    std::array<std::string, novice::kRows> taskStr_B{"元", "关", "个每日任务", "次视频"};
    int nowDay = 0;
    int activityDay = 5;
    tk::Text* DJSTimes = nullptr;
    tk::Button* backBtn = nullptr;
    tk::Button* dailyTaskBtn = nullptr;
    tk::Image* moneyFill = nullptr;
    tk::Text* moneyTxt = nullptr;
    tk::Node* body = nullptr;
    std::vector<NoviceTaskItem*> ItemLists;
    std::vector<tk::Button*> dayTabs;
    novice::DayTargets day;
    // The data file (resource path).
    std::string data = "text/NoviceBenefitsData.json";

    // Shows the panel, making it on first use.
    static void Open();
    void ClosePanel();
    // The rows for day `d`: made on the first call, refilled after.
    void CreateItems(int d);
    void GiveItemValue(int d, NoviceTaskItem& item, const std::string& str, int target);
    void OnDayTab(int d);
    void OnGoFinish(NoviceTaskItem& item);
    // Adds `money` to the new-player total and redraws its bar.
    void RefrashNewPlayerHB(float money);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    tk::Sequence Opening();
    std::array<novice::DayTargets, novice::kDays> days_{};
};

tk::Node& BuildNoviceBenefitsPanel(tk::Node& parent);

}  // namespace gp

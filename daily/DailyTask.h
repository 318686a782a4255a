// The daily task list ("DailyTask", opened from the novice benefits panel): tasks from our
// data file, each reading one of today's counts (DailyCounts.h) against its target. A
// complete task is claimed once a day under "DailyTaskItem" + i, which also counts one
// finished task for the novice benefits; a new day clears the marks.
#pragma once

#include <string>
#include <vector>

#include "app/Instance.h"
#include "daily/NoviceRules.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

class taskItem : public tk::Component {
public:
    tk::Text* taskStr = nullptr;
    tk::Text* fillNum = nullptr;
    tk::Text* btnTxt = nullptr;
    tk::Image* taskfill = nullptr;
    tk::Image* icon = nullptr;
    tk::Button* btn = nullptr;
    tk::Node* finishTask = nullptr;
    int ItemID = -1;
};

class DailyTask : public tk::Component {
public:
    static inline InstanceOf<DailyTask> Instance;

    tk::Template itemTemplate;
    tk::Node* itemParent = nullptr;
    tk::Template dayTemplate;
    tk::Node* dayParent = nullptr;
    std::string ad_Img = "icon/video";
    std::string coin_Img = "ui/coin";
    std::vector<tk::Node*> dayList;
    int nowDay = 0;
    tk::Button* closeBtn = nullptr;
    tk::Node* body = nullptr;
    std::vector<taskItem*> items;
    // The data file (resource path).
    std::string dailyTaskTxt = "text/DailyTaskData.json";

    static void Open();
    void ClosePanel();
    // Redraws every row from today's counts and marks.
    void Refresh();
    void OnTaskButton(taskItem& item);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    std::vector<novice::DailyTaskRecord> records_;
};

tk::Node& BuildDailyTask(tk::Node& parent);

}  // namespace gp

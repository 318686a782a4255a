/*
 * Runs a chain of three tasks and feeds the hint bubble and the panel that show it. JudgeTask
 * reads the reported marks, counts a login day when one is due and sets the completion flags;
 * UpDateTask then turns the flags into the hint. The pair runs shortly after the object is
 * enabled, again when Update finds that State() differs from judged_, and in SuperHbUpDate, which
 * also fills the panel. The task rules come from clockrules and work on State(). MarkReported,
 * reached from the panel's button or the host's answer, stores the completed tasks as reported.
 */
#include "redpacket/SuperHB.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "app/EntryDock.h"
#include "app/Game.h"
#include "app/GameBoard.h"
#include "app/GameRoot.h"
#include "app/DayStamp.h"
#include "app/PanelLoader.h"
#include "app/T.h"
#include "app/Toast.h"
#include "app/UiBuild.h"
#include "bridge/AndroidCallBack.h"
#include "platform/core/Clock.h"
#include "redpacket/SuperHBPanel.h"

namespace gp {

namespace {
constexpr float kFirstJudge = 0.2f;
// More login days than this cannot come from play; a larger stored count is damaged.
constexpr int kMaxDays = 100000;

// A missing key reads as not reported, and so does any text other than exactly "true".
bool StoredTrue(const plat::PrefStore& prefs, plat::PrefKey<std::string> key) {
    return plat::Get(prefs, key, "false") == "true";
}

}  // namespace

void SuperHB::Awake() {
    instance = GetHandle<SuperHB>();
    RegisterMessage("TaskCallBack", [this](const std::string& state) { TaskCallBack(state); });
    RegisterMessage("TaskBack", [this](const std::string&) { TaskBack(); });
    // The two routes below are hooked up only if the receiver and the game root exist at this
    // moment; nothing here tries again later.
    if (auto* receiver = AndroidCallBack::Instance.Get()) receiver->routes.videoWatched.push_back(BindAlive(*this, &SuperHB::AddadClikCount));
    if (auto* root = GameRoot::Instance.Get()) root->taskCallbackRoute = BindAlive(*this, &SuperHB::TaskCallBack);
}

void SuperHB::Start() {
    if (superHBBtn) superHBBtn->AddListener([this] { OpenPanel(); });
    today = Svc().clock.Local().day;
    const auto& prefs = Svc().prefs;
    const int storedDays = plat::Get(prefs, kSuperDayCount, 1);
    // Only the value in memory is corrected; the stored one stays until a day is next counted. A
    // stored 0 reads as 1 and 150000 as 100000.
    days = std::clamp(storedDays, 1, kMaxDays);
    if (days != storedDays) spdlog::warn("stored login days {} are out of range; read as {}", storedDays, days);
    const int storedVideos = plat::Get(prefs, kSuperAdCount, 0);
    adClikCount = std::clamp(storedVideos, 0, clockrules::kVideosForTaskC);
    if (adClikCount != storedVideos) spdlog::warn("stored video count {} is out of range; read as {}", storedVideos, adClikCount);
}

void SuperHB::OnEnable() {
    // Emptied so that Update judges nothing until the sequence below has made its first judgement.
    judged_.reset();
    StartSequence(Shown());
}

tk::Sequence SuperHB::Shown() {
    // Start must have loaded days and adClikCount before the judgement that follows, or it would
    // work on the defaults 1 and 0.
    co_await tk::Wait(kFirstJudge);
    JudgeTask();
    UpDateTask();
    // Taken after judging, because JudgeTask can itself change the days, the videos and the marks.
    // A state saved earlier would differ at once and cause a second judgement in the next frame.
    judged_ = State();
}

// The hint follows the stars destroyed, the days and the videos as they change: it is judged
// again in the first frame that sees a change, so a still screen needs no clock of its own.
void SuperHB::Update(float) {
    if (!judged_ || State() == *judged_) return;
    JudgeTask();
    UpDateTask();
    judged_ = State();
}

clockrules::ChainState SuperHB::State() const {
    const auto* board = CurrentBoard();
    // The values go in by position, three counts and then three marks, so a reordering of
    // ChainState's members could mix them up and still compile. Without a board the star count is
    // 0.
    return {board ? board->RemovedStars() : 0, days, adClikCount, hasSendA, hasSendB, hasSendC};
}

void SuperHB::JudgeTask() {
    auto& prefs = Svc().prefs;
    // The marks of A and B are only raised here, so one set in memory stays set. C's mark follows
    // the store both ways, because counting a login day can clear it.
    if (StoredTrue(prefs, kSuperHasSendA)) hasSendA = true;
    if (StoredTrue(prefs, kSuperHasSendB)) hasSendB = true;
    hasSendC = StoredTrue(prefs, kSuperHasSendC);

    // Task A is judged first because the day count depends on it. That count can change days,
    // videos and C's mark, so B and C are judged from a fresh State() further down.
    taskAIsCom = clockrules::CompletedTasks(State()).a;
    if (taskAIsCom && hasSendA) {
        // Login days count from the day task A was reported on.
        const plat::LocalDateTime now = Svc().clock.Local();
        const StoredDayIs timeDay = kSuperTimeDay.Judge(prefs, now);
        // Once the stamp says today, later judgements on the same day skip this block, so days is
        // counted once a day however often the tasks are judged.
        if (timeDay != StoredDayIs::Today) {
            const clockrules::LoginDayResult counted = clockrules::CountLoginDay(days, adClikCount, timeDay);
            // The count and its day stamp belong in one batch: a count stored without the stamp
            // would be counted again at the next judgement.
            plat::PrefBatch batch(prefs);
            days = counted.days;
            plat::Set(prefs, kSuperDayCount, days);
            if (counted.clearSendC) {
                hasSendC = false;
                plat::Set(prefs, kSuperHasSendC, "false");
            }
            if (counted.adClikCount != adClikCount) {
                adClikCount = counted.adClikCount;
                plat::Set(prefs, kSuperAdCount, adClikCount);
            }
            kSuperTimeDay.Store(prefs, now);
        }
    }
    const clockrules::ChainTasks tasks = clockrules::CompletedTasks(State());
    taskBIsCom = tasks.b;
    taskCIsCom = tasks.c;
}

void SuperHB::UpDateTask() {
    if (!littleTask) return;
    const std::string hint = clockrules::HintLine(State(), {taskAIsCom, taskBIsCom, taskCIsCom});
    tk::Node* bubble = littleTask->GetNode().Parent();
    if (hint.empty()) {
        if (bubble) bubble->SetActive(false);
        return;
    }
    if (bubble) bubble->SetActive(true);
    if (littleTask->text != hint) littleTask->text = hint;
}

void SuperHB::AddadClikCount() {
    // Works on the flags of the last judgement: a video counts only after B is complete and before
    // C is, so the count stops growing once C is reached.
    if (!taskBIsCom || taskCIsCom) return;
    ++adClikCount;
    plat::Set(Svc().prefs, kSuperAdCount, adClikCount);
    taskCIsCom = clockrules::CompletedTasks(State()).c;
    // Refreshes the hint at once; Update then sees the changed count and judges in full.
    UpDateTask();
}

void SuperHB::MarkReported() {
    auto& prefs = Svc().prefs;
    plat::PrefBatch batch(prefs);
    // Goes by the flags as last judged and judges nothing itself, so one call can mark several
    // tasks.
    if (taskAIsCom) {
        hasSendA = true;
        plat::Set(prefs, kSuperHasSendA, "true");
    }
    if (taskBIsCom) {
        hasSendB = true;
        plat::Set(prefs, kSuperHasSendB, "true");
    }
    if (taskCIsCom) {
        hasSendC = true;
        plat::Set(prefs, kSuperHasSendC, "true");
    }
}

void SuperHB::TaskBack() {
    // Read before MarkReported, since the new marks move the panel on to the next task; this keeps
    // the one the player pressed for.
    const clockrules::TaskLine shown = clockrules::PanelTask(State(), {taskAIsCom, taskBIsCom, taskCIsCom});
    MarkReported();
    const bool full = clockrules::ProgressFill(shown.progress, shown.goal) == 1;
    if (!full) ShowToast("任务未完成");
    // Judges again with the new marks, so the next task read below already takes in a login day
    // counted here.
    SuperHbUpDate();
    if (!full || shown.allDone) return;
    // The task is handed to the host, which pays for it; the player sees it taken and what
    // comes next (after the last one the day's closing toast above says it).
    const clockrules::TaskLine next = clockrules::PanelTask(State(), {taskAIsCom, taskBIsCom, taskCIsCom});
    if (!next.allDone) ShowToast("已完成：" + shown.content + "，下一个任务：" + next.content);
}

void SuperHB::TaskCallBack(const std::string& state) {
    if (state != "onTaskCompleted") {
        spdlog::info("super red packet: task answer '{}' ignored", state);
        return;
    }
    // No refresh is needed here: State() contains the marks, so Update notices a new one and
    // judges again.
    MarkReported();
}

void SuperHB::SuperHbUpDate() {
    JudgeTask();
    UpDateTask();
    const clockrules::TaskLine line = clockrules::PanelTask(State(), {taskAIsCom, taskBIsCom, taskCIsCom});
    // The panel is optional: with none live, the judgement, the hint and the closing toast still
    // happen.
    if (auto* panel = SuperHBPanel::instance.Get()) panel->SendTask(line.content, line.progress, line.goal);
    if (line.allDone) ShowToast("今日红包（0/1500），请明天再来");
}

void SuperHB::OpenPanel() {
    T.ButtonSound();
    if (auto* panel = SuperHBPanel::instance.Get()) {
        panel->GetNode().SetActive(true);
        superhb = panel;
        return;
    }
    tk::Node* made = LoadGamePanel("SuperHBPanel");
    superhb = made ? made->GetComponent<SuperHBPanel>() : nullptr;
}

void BuildSuperHB(tk::Node& gameView) {
    tk::Node& root = ui::Empty(gameView, "SuperHB", {0, 0}, {10, 10});
    auto& super = root.AddComponent<SuperHB>();
    super.superHBBtn = &AddEntry(root, kSuperHBSlot, "superHBBtn", "ui/redpacket_super", "超级红包");
    const tk::Vec2 at = EntryPosition(kSuperHBSlot);
    const tk::Vec2 size = EntryIconSize(kSuperHBSlot);
    // Placed from the entry's own slot, 40 to the right and half the icon's height plus 16 up; an
    // icon 100 high puts it 66 above the entry's position.
    auto& bubble = ui::Image(root, "littleTaskBg", "ui/toast", {at.x + 40, at.y + size.y / 2 + 16}, {250, 34});
    bubble.raycastTarget = false;
    // The label must stay a direct child of the bubble, because UpDateTask hides the bubble
    // through the label's parent.
    super.littleTask = &ui::Label(bubble.GetNode(), "littleTask", "", {0, 0}, 22, tk::Color::Rgb(255, 236, 160), {240, 32});
}

}  // namespace gp

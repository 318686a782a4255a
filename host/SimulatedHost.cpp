/*
 * Plays the part of the platform host for the game: it takes calls by class and method name and
 * answers them from its own store and options. Simple questions are answered by the return value;
 * the rest are answered by messages put on a queue with a due time. Tick moves the host's own time
 * on, ends a pending video and hands out the messages that have come due. Rewards are reported to
 * objects whose names the game registered earlier, so the listeners have to be set before a
 * payment for its message to be sent. Coins, claims and records go through the store before they
 * are reported.
 */
#include "host/SimulatedHost.h"

#include <algorithm>
#include <tuple>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "host/HostIcon.h"
#include "platform/core/Format.h"

namespace host {

namespace {

using nlohmann::json;

constexpr const char* kAppName = "星星伙伴";
constexpr int kAdPrice = 25;
// Task 11 pays these coins for its two parts.
constexpr int kTaskCode = 11;
// Indexed by the task's param, which starts at 1; the 0 in front only fills the unused index.
// Param 1 pays 3000 coins and param 2 pays 2000.
constexpr std::array<int, 3> kTaskCoins{0, 3000, 2000};
// The offered app: the player opens it from the offer ("onIconClicked"), starts it
// ("startTargetApk"), then claims ("getHB"); the install pays in three parts once.
constexpr const char* kInstallObject = "InstallPanel";
// The host offers the app at most once a day, at a start of the game, once the player has
// passed the two levels whose red packets are its task 11 (so never over a new player's
// first screen), a moment after the game screen is up. The days it offered are kept as
// claims of this code, the day as yyyymmdd.
constexpr int kInstallOfferCode = 90;
// Counted in the same time unit as the dt given to Tick.
constexpr double kInstallOfferDelay = 3;
// The three parts add up to one payment: 300 + 200 + 3000 = 3500 coins.
constexpr int kInstallImpCoins = 300;
constexpr int kInstallClickCoins = 200;
constexpr int kInstallCoins = 3000;
// One watched video in three was also clicked: the click takes 20 % to 40 % of its coins.
constexpr int kClickOneIn = 3;

// The method names that are told to the host and need no answer.
constexpr std::array<std::string_view, 14> kNoAnswer{
    "openGame",      "Vibrate",      "closeHbNativeAd", "logoutWX",
    "customerEvent", "levelStart",     "levelComplete",     "errorEventWithSeverity",
    "showHbNativeAd", "closeEvent",  "showCardAd",      "showRealTimeCard",  "playVideoAdForCoins", "initVideo"};

// Null means either that the argument is missing or that it holds another type. Nothing is
// converted, so a number sent as text is not accepted where an int is expected.
const std::string* TextArg(const std::vector<plat::HostArg>& args, std::size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}
const int* IntArg(const std::vector<plat::HostArg>& args, std::size_t i) {
    return i < args.size() ? std::get_if<int>(&args[i]) : nullptr;
}

// Keeps empty fields and returns at least one part: "11,2" gives two parts, "11," gives "11" and
// an empty one, and an empty text gives one empty part. Callers rely on the exact count to check a
// request's shape.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

// The messages carry totals as 32-bit numbers while the store counts in 64 bits. Negative values
// become 0 and larger ones stop at 2147483647 instead of wrapping.
int Clamp32(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<int>::max()));
}

// 10000 coins make one unit, shown with two decimals: 3000 coins give "0.30".
std::string Yuan(std::int64_t coins) { return fmt::format("{:.2f}", static_cast<double>(coins) / (kCoinsPerFen * 100)); }

}  // namespace

// "none" is accepted as a setting although it ends nothing: FinishVideo returns at once for it and
// the video stays pending.
bool IsVideoOutcome(const std::string& outcome) {
    return outcome == "suss" || outcome == "false" || outcome == "no ad" || outcome == "error" || outcome == "none";
}

SimulatedHost::SimulatedHost(const std::filesystem::path& dataDir, const plat::Clock& clock, HostOptions options)
    : store_(dataDir), clock_(clock), options_(std::move(options)), random_(options_.seed) {
    // The range must be ordered and not negative before VideoCoins draws from it, as the
    // distribution requires low <= high. Swapping first and clamping after keeps the order: 50 and
    // -10 become -10 and 50, then 0 and 50.
    if (options_.videoCoinsMax < options_.videoCoinsMin) std::swap(options_.videoCoinsMin, options_.videoCoinsMax);
    options_.videoCoinsMin = std::max(0, options_.videoCoinsMin);
    options_.videoCoinsMax = std::max(0, options_.videoCoinsMax);
}

bool SimulatedHost::CreateInstance(std::string_view className) {
    lastFailure_ = className == kHostClassName ? plat::HostFailure::None : plat::HostFailure::MissingClass;
    if (className != kHostClassName) {
        spdlog::warn("host: no class {}", className);
        return false;
    }
    return true;
}

plat::HostResult SimulatedHost::CallStatic(std::string_view className, std::string_view method,
                                           std::vector<plat::HostArg> args) {
    // Recorded before the class is checked, so calls to an unknown class show up in TakeCalls too.
    // The arguments are copied because Answer still needs them.
    calls_.push_back(plat::HostCall{std::string(className), std::string(method), args});
    lastFailure_ = className == kHostClassName ? plat::HostFailure::None : plat::HostFailure::MissingClass;
    if (className != kHostClassName) {
        spdlog::warn("host: no class {}", className);
        return {};
    }
    return Answer(method, args);
}

std::vector<plat::HostCall> SimulatedHost::TakeCalls() {
    std::vector<plat::HostCall> taken;
    taken.swap(calls_);
    return taken;
}

// Compares the method name with one case after another and returns at the first match. An empty
// result with lastFailure_ untouched means the call was accepted, with any answer following
// through the queue. CallStatic has already set lastFailure_ to None, so only failures need to set
// it here.
plat::HostResult SimulatedHost::Answer(std::string_view method, const std::vector<plat::HostArg>& args) {
    // Wrong arguments are reported like an unknown method, so the caller sees a failure through
    // lastFailure_ and not just an empty result.
    auto refuse = [this, method]() -> plat::HostResult {
        spdlog::warn("host: {} called with arguments it does not take; ignored", method);
        lastFailure_ = plat::HostFailure::MissingMethod;
        return {};
    };
    const std::string* text = TextArg(args, 0);

    if (method == "setCoinsChangeListener" || method == "setVideoListener" || method == "setRewardRecordCallback") {
        // An empty name is allowed and works as unregistering, since the senders test the listener
        // names for being empty.
        if (!text || args.size() != 1) return refuse();
        (method == "setCoinsChangeListener" ? coinListener_
         : method == "setVideoListener"     ? videoListener_
                                            : recordListener_) = *text;
        return {};
    }
    if (method == "playRewardedVideo") {
        const int* type = IntArg(args, 0);
        if (!type || args.size() != 1) return refuse();
        // Only marks the video as running; the coins are drawn and paid when it finishes. There is
        // one slot, so a new request replaces a video still pending, and no message is sent for
        // the replaced one.
        video_ = PendingVideo{true, *type, {}, 0};
        return {};
    }
    if (method == "showVideo") {
        if (!text || args.size() != 1 || text->empty()) return refuse();
        video_ = PendingVideo{false, 0, *text, 0};
        return {};
    }
    if (method == "isCarpPlayable") return std::string("suss");
    if (method == "isHbAvailable") return std::string("true");
    if (method == "getHbState") return std::string("1");
    if (method == "getNumber") return std::to_string(TotalFen());
    if (method == "getCoins") return std::to_string(store_.Coins());
    if (method == "IsLow") return options_.isLow;
    if (method == "getFirstTxVideoCount") return options_.firstTxVideoCount;
    // Base64 text contains no comma, so the first comma separates the name from the picture.
    if (method == "getAppInfo") return std::string(kAppName) + "," + Base64(IconPng());
    if (method == "getTaskState") {
        if (!text || args.size() != 1 || text->empty()) return refuse();
        // The text is built now, so it shows the state at the time of the call, not at delivery.
        // The reward records follow only if the asking object is also the record listener, and
        // being queued second they arrive after the tiers.
        SendAfterReply(*text, "onTaskCallBack", TierState());
        if (*text == recordListener_) SendAfterReply(*text, "RecordCallBack", RewardRecords());
        return {};
    }
    if (method == "getTxRecord") {
        if (!text || args.size() != 1 || text->empty()) return refuse();
        SendAfterReply(*text, "onRecordCallBack", PayoutRecords());
        return {};
    }
    if (method == "wxtx") {
        if (!text || args.size() != 1) return refuse();
        Withdraw(*text);
        return {};
    }
    if (method == "getTaskReward") {
        if (!text || args.size() != 1) return refuse();
        TaskReward(*text);
        return {};
    }
    if (method == "newTaskCompleted") {
        if (!text || args.size() != 1) return refuse();
        auto parts = Split(*text);
        // Anything but exactly two whole numbers leaves an empty optional and is refused below.
        auto code = parts.size() == 2 ? plat::text::TryParseInt(parts[0]) : std::nullopt;
        auto param = parts.size() == 2 ? plat::text::TryParseInt(parts[1]) : std::nullopt;
        if (!code || !param) return refuse();
        return std::string(store_.Claimed(*code, *param) ? "true" : "false");
    }
    if (method == "onIconClicked" || method == "startTargetApk") {
        if (!args.empty()) return refuse();
        SendAfterReply(kInstallObject, "SetIconState", method == "onIconClicked" ? "1" : "2");
        return {};
    }
    if (method == "getHB") {
        PayInstall();
        return {};
    }
    if (method == "openGame") {
        // The login is reported once in this object's life, even if the game is opened again. The
        // text starts with a comma because its first field, the avatar, is empty: ",name,coins".
        if (!options_.loginName.empty() && !loggedIn_) {
            // No avatar address: the game fetches none.
            loggedIn_ = true;
            SendAfterReply("WeChatCallBack", "wxCallBack", "," + options_.loginName + "," + std::to_string(Clamp32(store_.Coins())));
        }
        OfferInstallIfDue();
        return {};
    }
    if (std::find(kNoAnswer.begin(), kNoAnswer.end(), method) != kNoAnswer.end()) return {};
    spdlog::warn("host: no method {}", method);
    lastFailure_ = plat::HostFailure::MissingMethod;
    return {};
}

// Stores an absolute due time on the host's clock, so messages with different delays can overtake
// each other. The running order number keeps those due at the same moment in the order they were
// sent.
void SimulatedHost::Send(std::string object, std::string method, std::string text, double delay) {
    queue_.push_back(Queued{now_ + delay, order_++, plat::HostMessage{std::move(object), std::move(method), std::move(text)}});
}

void SimulatedHost::SendAfterReply(std::string object, std::string method, std::string text) {
    Send(std::move(object), std::move(method), std::move(text), options_.replyDelay);
}

void SimulatedHost::Tick(double dt) {
    if (dt > 0) now_ += dt;
    // With no outcome configured the video does not end by time and waits for a call to
    // FinishVideo. This step comes before the queue is looked at, so an answer sent with delay 0
    // goes out in this same Tick.
    if (video_ && !options_.videoOutcome.empty()) {
        video_->elapsed += std::max(0.0, dt);
        // The small margin absorbs rounding: ten steps of 0.1 add up to slightly less than 1, and
        // a video of 1 would otherwise last a frame longer.
        if (video_->elapsed + 1e-9 >= options_.videoSeconds) FinishVideo(options_.videoOutcome);
    }
    // Most frames nothing is queued: the sort (which allocates) is left out then.
    if (queue_.empty()) return;
    std::stable_sort(queue_.begin(), queue_.end(),
                     [](const Queued& a, const Queued& b) { return a.due < b.due || (a.due == b.due && a.order < b.order); });
    std::size_t due = 0;
    std::vector<plat::HostMessage> batch;
    // The queue is sorted, so the loop can stop at the first message that is not yet due. With
    // deliver_ set the messages are collected and handed over together; without it each is posted
    // singly.
    while (due < queue_.size() && queue_[due].due <= now_ + 1e-9) {
        if (deliver_) {
            batch.push_back(std::move(queue_[due].message));
        } else {
            PostMessage(std::move(queue_[due].message));
        }
        ++due;
    }
    // The sent entries are removed before deliver_ runs, so if the receiver calls back and queues
    // new messages, the queue is already consistent and those wait for a later Tick.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(due));
    if (!batch.empty()) deliver_(std::move(batch));
}

// Time left until Tick has something to do: the nearest message or the end of the video, whichever
// is sooner. Infinity means nothing is waiting, and something overdue gives 0 rather than a
// negative time.
double SimulatedHost::NextDueIn() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Queued& q : queue_) next = std::min(next, q.due - now_);
    if (video_ && !options_.videoOutcome.empty()) next = std::min(next, options_.videoSeconds - video_->elapsed);
    return std::max(0.0, next);
}

void SimulatedHost::FinishVideo(const std::string& outcome) {
    if (!video_ || outcome == "none") return;
    if (!IsVideoOutcome(outcome)) {
        spdlog::warn("host: no video outcome '{}'", outcome);
        return;
    }
    // Copied and cleared before anything is sent or paid, so one video cannot be finished twice.
    // An unknown outcome returned above, leaving the video pending.
    PendingVideo video = *video_;
    video_.reset();
    // The answer is due now: the game sees it at the start of its next frame.
    if (!video.rewarded) {
        Send(video.objectName, "VideoCallback", outcome, 0);
    } else if (outcome == "suss") {
        // A rewarded success is reported through the coin listener by PayVideo; the video listener
        // hears only of the other outcomes.
        PayVideo(video.type);
    } else if (videoListener_.empty()) {
        spdlog::warn("host: a video ended with no video listener registered");
    } else {
        Send(videoListener_, "onVideoCoinsCallBack", outcome, 0);
    }
}

int SimulatedHost::VideoCoins(int type) {
    int lo = options_.videoCoinsMin;
    int hi = options_.videoCoinsMax;
    if (type == 2 && options_.typeTwoCoinBands) {
        static constexpr std::array<std::pair<int, int>, 2> kBands{{{20, 100}, {101, 200}}};
        // Type 2 videos go round in threes: the first draws 20 to 100, the second 101 to 200, and
        // the third keeps the range from the options. Both ends of a range can be drawn.
        const int band = typeTwoVideos_++ % 3;
        if (band < 2) std::tie(lo, hi) = kBands[static_cast<std::size_t>(band)];
    }
    std::uniform_int_distribution<int> draw(lo, hi);
    return draw(random_);
}

void SimulatedHost::PayVideo(int type) {
    const int coins = VideoCoins(type);
    int click = 0;
    if (std::uniform_int_distribution<int>(1, kClickOneIn)(random_) == 1) {
        // Whole-number division rounds the click part down and imp takes the rest, so the two add
        // up to the coins exactly. With 25 coins and 33 %, click is 825 / 100 = 8 and imp is 17.
        click = coins * std::uniform_int_distribution<int>(20, 40)(random_) / 100;
    }
    const int imp = coins - click;
    const auto paid = store_.Pay(RewardRecord{1, coins, imp, click});
    if (!paid) {
        // Nothing was paid: the video counts as failed rather than leaving the game waiting.
        if (!videoListener_.empty()) Send(videoListener_, "onVideoCoinsCallBack", "error", 0);
        return;
    }
    const std::int64_t total = *paid;
    if (coinListener_.empty()) {
        spdlog::warn("host: a video paid {} coins with no coin listener registered", coins);
        return;
    }
    // The amounts are whole fen with the remainder dropped, so 150 coins are sent as number 150
    // and amount 1. The total is the balance after this payment, as returned by the store.
    json coin{{"rewardType", 1},
              {"number", coins},
              {"amount", coins / kCoinsPerFen},
              {"impReward", imp},
              {"clickReward", click},
              {"totalNumber", Clamp32(total)},
              {"totalAmount", Clamp32(total / kCoinsPerFen)},
              {"adPrice", kAdPrice},
              {"isMulti", false},
              {"installReward", 0}};
    Send(coinListener_, "onCoinCallBack", coin.dump(), 0);
}

void SimulatedHost::OfferInstallIfDue() {
    // The claim of part 2 of task 11 is written when TaskReward pays it, so the offer cannot
    // appear before that reward was taken.
    if (!store_.Claimed(kTaskCode, 2)) return;
    const plat::LocalDateTime now = clock_.Local();
    // Packs the date into one int to serve as the claim's param: 7 March 2025 gives 20250000 + 300
    // + 7 = 20250307.
    const int day = now.year * 10000 + now.month * 100 + now.day;
    if (store_.Claimed(kInstallOfferCode, day)) return;
    // Claimed before the message is queued, so opening the game again on the same day offers
    // nothing, even if the message was never delivered.
    store_.Claim(kInstallOfferCode, day);
    installPaid_ = false;  // each offer pays once
    Send(kInstallObject, "GetApkInfo", "", kInstallOfferDelay);
}

void SimulatedHost::PayInstall() {
    if (installPaid_) {
        spdlog::info("host: the install offer is already paid");
        return;
    }
    const int coins = kInstallImpCoins + kInstallClickCoins + kInstallCoins;
    const auto paid = store_.Pay(RewardRecord{2, coins, kInstallImpCoins, kInstallClickCoins});
    // The paid mark is set only after the store accepted the payment, so a refused one can be
    // asked for again with another "getHB".
    if (!paid) return;
    installPaid_ = true;
    const std::int64_t total = *paid;
    if (coinListener_.empty()) return;
    json coin{{"rewardType", 2},
              {"number", coins},
              {"amount", coins / kCoinsPerFen},
              {"impReward", kInstallImpCoins},
              {"clickReward", kInstallClickCoins},
              {"totalNumber", Clamp32(total)},
              {"totalAmount", Clamp32(total / kCoinsPerFen)},
              {"adPrice", kAdPrice},
              {"isMulti", true},
              {"installReward", kInstallCoins}};
    SendAfterReply(coinListener_, "onCoinCallBack", coin.dump());
}

// Rounds down to whole fen: 1299 coins count as 12.
int SimulatedHost::TotalFen() const { return Clamp32(store_.Coins() / kCoinsPerFen); }

// The day key for the store's withdrawal counts. TierState and Withdraw both take it from here, so
// they count against the same day, and the limits start afresh when the local date changes.
std::string SimulatedHost::Today() const { return plat::text::FormatDate(clock_.Local()); }

std::string SimulatedHost::TierState() const {
    const std::string day = Today();
    json tasks = json::array();
    for (const Tier& tier : kTiers) {
        // Held at 0 in case more was withdrawn than the tier now allows per day. Status is 1 while
        // at least one withdrawal is left.
        const int left = std::max(0, tier.perDay - store_.Withdrawn(day, tier.fen));
        tasks.push_back(json{{"CurMoney", tier.fen},
                             {"NeedCount", 0},
                             {"Status", left > 0 ? 1 : 0},
                             {"TaskType", 0},
                             {"TotalCount", tier.perDay},
                             {"AmountType", 0},
                             {"getRemainTimes", left}});
    }
    return json{{"todayAlready", store_.AnyWithdrawal(day)}, {"TxTask", tasks}}.dump();
}

// Lists the payouts oldest first, as the store returns them by id.
std::string SimulatedHost::PayoutRecords() const {
    auto records = store_.Withdrawals();
    // The game shows its "no records" hint for a short answer.
    if (records.empty()) return {};
    json list = json::array();
    for (const auto& r : records) {
        list.push_back(json{{"Id", r.id}, {"Method", r.method}, {"Time", r.time}, {"Money", r.fen}, {"TaskState", r.state}});
    }
    return json{{"TxRecord", list}}.dump();
}

// Unlike the other two lists this is a bare array, with no object around it, and gives "[]" when
// there are no rewards.
std::string SimulatedHost::RewardRecords() const {
    json list = json::array();
    for (const auto& r : store_.Rewards()) {
        list.push_back(json{{"rewardType", r.rewardType}, {"totalReward", r.total}, {"impReward", r.imp}, {"clickReward", r.click}});
    }
    return list.dump();
}

void SimulatedHost::Withdraw(const std::string& request) {
    // "object,fen,6"
    auto parts = Split(request);
    // A malformed request is only logged, since it may not name an object to answer. From here on
    // every path sends one "onTXCallBack".
    if (parts.size() != 3 || parts[0].empty() || parts[2] != "6") {
        spdlog::warn("host: wxtx takes \"object,fen,6\"; ignored");
        return;
    }
    const std::string& object = parts[0];
    auto fen = plat::text::TryParseInt(parts[1]);
    // A fen text that is not a number matches no tier, so it ends in the same wrong-amount answer
    // as a number that is not offered.
    auto tier = std::find_if(kTiers.begin(), kTiers.end(), [&](const Tier& t) { return fen && t.fen == *fen; });
    if (tier == kTiers.end()) {
        SendAfterReply(object, "onTXCallBack", "提现金额有误");
        return;
    }
    const std::string day = Today();
    // The daily limit has to be checked here, because the store's Withdraw counts the use but
    // tests only the coins.
    if (store_.Withdrawn(day, tier->fen) >= tier->perDay) {
        SendAfterReply(object, "onTXCallBack", "今日该档位提现次数已用完");
        return;
    }
    if (!store_.Withdraw(day, tier->fen, plat::text::FormatDateTime(clock_.Local()), "微信")) {
        SendAfterReply(object, "onTXCallBack", "余额不足");
        return;
    }
    SendAfterReply(object, "onTXCallBack", "suss");
}

void SimulatedHost::TaskReward(const std::string& request) {
    // "code,param,True|False"
    auto parts = Split(request);
    auto code = parts.size() == 3 ? plat::text::TryParseInt(parts[0]) : std::nullopt;
    auto param = parts.size() == 3 ? plat::text::TryParseInt(parts[1]) : std::nullopt;
    if (!code || !param || (parts[2] != "True" && parts[2] != "False")) {
        spdlog::warn("host: getTaskReward takes \"code,param,True|False\"; ignored");
        return;
    }
    int coins = 0;
    // The bounds are tested before the table is indexed, and param 0 is shut out because its entry
    // is only a filler. Other tasks pay nothing and are not claimed.
    if (*code == kTaskCode && *param >= 1 && *param < static_cast<int>(kTaskCoins.size())) {
        // "True" doubles the reward: param 2 then pays 4000 coins instead of 2000.
        const int due = kTaskCoins[static_cast<std::size_t>(*param)] * (parts[2] == "True" ? 2 : 1);
        if (store_.PayTask(*code, *param, RewardRecord{0, due, 0, 0})) coins = due;
    }
    // A well-formed request is answered even when nothing was paid, for instance for a task
    // claimed before: the first number is then "0.00". After 6000 coins paid into a balance that
    // now stands at 12500, the text is "0.60,1.25".
    SendAfterReply("GameRoot", "MoneyCallback", Yuan(coins) + "," + Yuan(store_.Coins()));
}

}  // namespace host

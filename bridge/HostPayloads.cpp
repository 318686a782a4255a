/*
 * Turns the host's text messages into typed records, or into nullopt when a message can't be
 * accepted whole. The JSON readers share one path: parse under the byte limit, pull fields through
 * an ObjectReader that remembers a failure, then let Finish decide whether the record is returned.
 * Lists go through ReadList, which passes a bad entry's failure up to the reader of the whole
 * message. The login text is not JSON and is split at commas instead. No state is kept between
 * calls.
 */
#include "bridge/HostPayloads.h"

#include <spdlog/spdlog.h>

#include "bridge/HostText.h"
#include "bridge/JsonFields.h"
#include "platform/core/Format.h"

namespace gp {

using jsonfields::ObjectReader;

namespace {

// Failures stay in the reader and the record comes back regardless, so the caller must check the
// reader before using it.
TxTask ReadTxTask(ObjectReader& r) {
    TxTask t;
    r.Int("CurMoney", t.CurMoney);
    r.Int("NeedCount", t.NeedCount);
    r.Int("Status", t.Status);
    r.Int("TaskType", t.TaskType);
    r.Int("TotalCount", t.TotalCount);
    r.Int("AmountType", t.AmountType);
    r.Int("getRemainTimes", t.getRemainTimes);
    return t;
}

TxJiLu ReadTxJiLu(ObjectReader& r) {
    TxJiLu j;
    r.Int("Id", j.Id);
    r.Text("Method", j.Method);
    r.Text("Time", j.Time);
    r.Int("Money", j.Money);
    r.Text("TaskState", j.TaskState);
    return j;
}

CoinRecord ReadCoinRecord(ObjectReader& r) {
    CoinRecord c;
    r.Int("rewardType", c.rewardType);
    r.Int("totalReward", c.totalReward);
    r.Int("impReward", c.impReward);
    r.Int("clickReward", c.clickReward);
    return c;
}

// Reads every entry of a list with `read`; one bad entry fails the reader.
template <class Record, class Read>
void ReadList(ObjectReader& outer, const nlohmann::json* list, std::vector<Record>& out, Read read) {
    // No list leaves `out` empty and is not a failure raised here; whether the message stands is
    // left to the outer reader.
    if (!list) return;
    for (std::size_t i = 0; i < list->size() && outer.Ok(); ++i) {
        ObjectReader entry((*list)[i], outer.What());
        Record record = read(entry);
        if (!entry.Ok()) {
            // Failing the outer reader makes the caller's Finish refuse the message, so entries
            // already pushed to `out` are dropped with it. With entries 0 and 1 good and 2 bad,
            // nothing is returned.
            outer.Fail(fmt::format("entry {} of the list: not a well-formed record", i));
            return;
        }
        out.push_back(std::move(record));
    }
}

}  // namespace

std::optional<CoinData> ParseCoinData(std::string_view text) {
    auto doc = jsonfields::ParseDocument(text, kMaxHostPayloadBytes, "coin result");
    if (!doc) return std::nullopt;
    ObjectReader r(*doc, "coin result");
    CoinData c;
    // What the result grants and the total it leads to must be stated, and be counts.
    for (const char* required : {"rewardType", "number", "totalNumber"}) {
        const nlohmann::json* m = r.Member(required);
        std::optional<int> v = m ? jsonfields::AsInt(*m) : std::nullopt;
        // Needed because the reads below leave an absent field at 0: {"rewardType":1,"number":20}
        // would otherwise pass with totalNumber 0, and onCoinCallBack would show and store a
        // balance of 0.
        if (!v || *v < 0) r.Fail(fmt::format("{} is missing or not a count", required));
    }
    // Any non-negative kind gets through, so a rewardType of 5 is accepted here and left to
    // onCoinCallBack to sort out.
    r.Int("rewardType", c.rewardType);
    r.Int("number", c.number);
    r.Int("amount", c.amount);
    r.Int("impReward", c.impReward);
    r.Int("clickReward", c.clickReward);
    r.Int("totalNumber", c.totalNumber);
    r.Int("totalAmount", c.totalAmount);
    r.Int("adPrice", c.adPrice);
    r.Bool("isMulti", c.isMulti);
    r.Int("installReward", c.installReward);
    if (!r.Finish()) return std::nullopt;
    return c;
}

std::optional<TaskJsonDate> ParseTaskJsonDate(std::string_view text) {
    auto doc = jsonfields::ParseDocument(text, kMaxHostPayloadBytes, "withdrawal tier state");
    if (!doc) return std::nullopt;
    ObjectReader r(*doc, "withdrawal tier state");
    TaskJsonDate t;
    r.Bool("todayAlready", t.todayAlready);
    ReadList(r, r.Array("TxTask", kMaxHostListEntries), t.TxTask, ReadTxTask);
    if (!r.Finish()) return std::nullopt;
    return t;
}

std::optional<TxJiLuDate> ParseTxJiLuDate(std::string_view text) {
    auto doc = jsonfields::ParseDocument(text, kMaxHostPayloadBytes, "withdrawal records");
    if (!doc) return std::nullopt;
    ObjectReader r(*doc, "withdrawal records");
    TxJiLuDate d;
    ReadList(r, r.Array("TxRecord", kMaxHostListEntries), d.TxRecord, ReadTxJiLu);
    if (!r.Finish()) return std::nullopt;
    return d;
}

std::optional<std::vector<CoinRecord>> ParseCoinRecords(std::string_view text) {
    auto doc = jsonfields::ParseDocument(text, kMaxHostPayloadBytes, "reward records");
    if (!doc) return std::nullopt;
    if (!doc->is_array()) {
        spdlog::warn("reward records: refused, not a JSON list");
        return std::nullopt;
    }
    // The list is the document itself, so the limit that r.Array applies for the other messages is
    // applied by hand: 1000 entries pass, 1001 are refused.
    if (doc->size() > kMaxHostListEntries) {
        spdlog::warn("reward records: refused, {} entries is over the limit of {}", doc->size(), kMaxHostListEntries);
        return std::nullopt;
    }
    // Wrapped so the list reader can report through one reader.
    nlohmann::json holder = nlohmann::json::object();
    // No field is read from the empty holder; this reader only collects a failure from ReadList
    // for Finish to report. An empty list yields an empty vector, not nullopt.
    ObjectReader r(holder, "reward records");
    std::vector<CoinRecord> records;
    ReadList(r, &*doc, records, ReadCoinRecord);
    if (!r.Finish()) return std::nullopt;
    return records;
}

std::optional<LoginPayload> ParseLoginPayload(std::string_view text) {
    if (text.size() > kMaxLoginPayloadBytes) {
        spdlog::warn("login: refused, {} bytes is over the limit of {}", text.size(), kMaxLoginPayloadBytes);
        return std::nullopt;
    }
    if (!IsWholeText(text, "login")) return std::nullopt;
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(',', start);
        // Empty fields are kept, so positions stay fixed: "a,,7" gives "a", "" and "7". Even an
        // empty text yields one field, which the count check below then refuses.
        fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Fields after the third are ignored: "a,b,7,x" reads as 7 coins.
    if (fields.size() < 3) {
        spdlog::warn("login: refused, {} fields where three are needed", fields.size());
        return std::nullopt;
    }
    auto coins = plat::text::TryParseInt(fields[2]);
    if (!coins) {
        spdlog::warn("login: refused, the coin field is not a decimal integer");
        return std::nullopt;
    }
    // The fields are views into the caller's text, so both strings are copied to let the payload
    // outlive it.
    return LoginPayload{std::string(fields[0]), std::string(fields[1]), *coins};
}

}  // namespace gp

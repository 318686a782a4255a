// The reading and writing rules every PrefStore keeps, run against the memory store and the
// SQLite store alike.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/MemoryPrefStore.h"
#include "platform/io/SqlitePrefStore.h"
#include "../support/TempDir.h"

namespace plat {
namespace {

// Runs one set of rules over each store kind listed at the end. A StoreKind pairs a label with a
// factory; the fixture calls the factory with a fresh folder, and the tests then see only the
// PrefStore interface. The rules say that a key holds one value together with its type, and that a
// read of another type gives the caller's default. A further store joins by adding an entry to the
// list.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PrefStore>(const std::filesystem::path&)> make;
};

class PrefStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // Must stay above store_: members are initialised in declaration order and the factory needs
    // this path. Destruction runs the other way, so the store closes before its folder object
    // goes.
    testing::TempDir tmp_;
    std::unique_ptr<PrefStore> store_ = GetParam().make(tmp_.path());
};

TEST_P(PrefStoreContract, TypedValuesReadBack) {
    auto& s = *store_;
    s.SetInt("level", 12);
    s.SetInt("min", std::numeric_limits<int>::min());
    s.SetInt("max", std::numeric_limits<int>::max());
    s.SetFloat("playerYuE", 66.66f);
    s.SetFloat("tiny", 1e-30f);
    s.SetText("StarColorDate", "{\"colorList\":[]}");
    s.SetText("empty", "");
    // The explicit length keeps the zero byte and what follows it, four bytes in all.
    s.SetText("bytes", std::string("a\0b\xff", 4));
    EXPECT_EQ(s.GetInt("level", 0), 12);
    EXPECT_EQ(s.GetInt("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(s.GetInt("max", 0), std::numeric_limits<int>::max());
    // Exact equality is meant: a float must come back bit for bit, so a store may not shorten its
    // digits.
    EXPECT_EQ(s.GetFloat("playerYuE", 0), 66.66f);
    EXPECT_EQ(s.GetFloat("tiny", 0), 1e-30f);
    EXPECT_EQ(s.GetText("StarColorDate", ""), "{\"colorList\":[]}");
    // An empty text is a stored value, not a missing key, so the default must not appear.
    EXPECT_EQ(s.GetText("empty", "def"), "");
    EXPECT_EQ(s.GetText("bytes", ""), std::string("a\0b\xff", 4));
}

TEST_P(PrefStoreContract, MissingOrOtherTypeReadsTheDefault) {
    auto& s = *store_;
    s.SetInt("i", 3);
    s.SetFloat("f", 1.5f);
    s.SetText("t", "7");
    EXPECT_EQ(s.GetInt("missing", -1), -1);
    EXPECT_EQ(s.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(s.GetText("missing", "d"), "d");

    // Types are not converted: the stored integer 3 does not read as 3.0 but gives the default,
    // just as a missing key does.
    EXPECT_EQ(s.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(s.GetText("i", "d"), "d");
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetText("f", "d"), "d");
    EXPECT_EQ(s.GetInt("t", -1), -1) << "a numeric text is still a text";
    EXPECT_EQ(s.GetFloat("t", -1.0f), -1.0f);
}

TEST_P(PrefStoreContract, WritingReplacesValueAndType) {
    auto& s = *store_;
    EXPECT_FALSE(s.Has("k"));
    EXPECT_FALSE(s.TypeOf("k"));
    s.SetInt("k", 1);
    EXPECT_EQ(s.TypeOf("k"), PrefType::Int);
    s.SetText("k", "one");
    EXPECT_EQ(s.TypeOf("k"), PrefType::Text);
    EXPECT_EQ(s.GetInt("k", -1), -1);
    s.SetFloat("k", 0.5f);
    EXPECT_EQ(s.TypeOf("k"), PrefType::Float);
    EXPECT_EQ(s.GetFloat("k", 0), 0.5f);
    EXPECT_TRUE(s.Has("k"));
    s.Delete("k");
    EXPECT_FALSE(s.Has("k"));
    EXPECT_EQ(s.GetFloat("k", 9.0f), 9.0f);
    // Deleting a key that does not exist is allowed and has no effect.
    s.Delete("never-there");
}

TEST_P(PrefStoreContract, KeysAreDataWhateverTheyContain) {
    auto& s = *store_;
    // Quotes, SQL text and wildcards would break or match too much if a key were pasted into a
    // statement. The zero byte, the non-ASCII text, the empty key and the long key test length and
    // encoding.
    const std::string keys[] = {"",
                                "x'); DROP TABLE prefs; --",
                                "\"quoted\" key",
                                "%_*?",
                                "签到DayNum",
                                std::string("nul\0inside", 10),
                                "MeiRiRenWu" + std::string(500, 'x')};
    int i = 0;
    for (const auto& key : keys) {
        // Each key gets its own number, so two keys that fell together would show as a wrong
        // value.
        s.SetInt(key, i++);
    }
    i = 0;
    for (const auto& key : keys) {
        EXPECT_EQ(s.GetInt(key, -1), i++) << key;
    }
    EXPECT_FALSE(s.Has("nul")) << "a key with a NUL is not cut at the NUL";
    EXPECT_FALSE(s.Has("x"));
}

TEST_P(PrefStoreContract, NanIsRefusedAndTheOldValueStays) {
    auto& s = *store_;
    s.SetFloat("f", 2.0f);
    // SQLite turns a NaN bound as a number into NULL, so it cannot be read back as a float. Both
    // stores refuse it and keep the 2.0; infinity is stored normally.
    s.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s.GetFloat("f", 0), 2.0f);
    s.SetFloat("inf", std::numeric_limits<float>::infinity());
    EXPECT_EQ(s.GetFloat("inf", 0), std::numeric_limits<float>::infinity());
}

// Every test above runs once per entry, with the label as part of its name. GoogleTest accepts
// only letters, digits and underscores there, which limits what a label may contain.
INSTANTIATE_TEST_SUITE_P(
    Stores, PrefStoreContract,
    ::testing::Values(StoreKind{"Memory", [](const std::filesystem::path&) -> std::unique_ptr<PrefStore> {
                                    // The folder is ignored, since this store has nothing on disk.
                                    return std::make_unique<MemoryPrefStore>();
                                }},
                      StoreKind{"Sqlite",
                                [](const std::filesystem::path& dir) -> std::unique_ptr<PrefStore> {
                                    return std::make_unique<SqlitePrefStore>(dir);
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace plat

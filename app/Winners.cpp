/*
 * Builds the texts and timings of the winner display from values passed in. Names come from two
 * fixed character tables through the caller's random source, so the same sequence of draws gives
 * the same names. The one state kept between calls is the split given-name pool. The marquee's
 * distance is computed first and then turned into seconds, while amounts and dates are plain
 * formatting.
 */
#include "app/Winners.h"

#include <array>
#include <cmath>

#include "platform/core/Format.h"

namespace gp::winners {

namespace {

// 160 surnames; "周" and "倪" appear twice, so they are drawn a little more often.
constexpr std::array<std::string_view, 160> kSurnames{
    "白", "毕", "卞", "蔡", "曹", "岑", "常", "车", "陈", "成", "程", "池", "邓", "丁", "范",
    "方", "樊", "闫", "倪", "周", "费", "冯", "符", "元", "袁", "岳", "云", "曾", "詹", "张",
    "章", "赵", "郑", "钟", "周", "邹", "朱", "褚", "庄", "卓", "傅", "甘", "高", "葛", "龚",
    "古", "关", "郭", "韩", "何", "贺", "洪", "侯", "胡", "华", "黄", "霍", "姬", "简", "江",
    "姜", "蒋", "金", "康", "柯", "孔", "赖", "郎", "乐", "雷", "黎", "李", "连", "廉", "梁",
    "廖", "林", "凌", "刘", "柳", "龙", "卢", "鲁", "陆", "路", "吕", "罗", "骆", "马", "梅",
    "孟", "莫", "母", "穆", "倪", "宁", "欧", "区", "潘", "彭", "蒲", "皮", "齐", "戚", "钱",
    "强", "秦", "丘", "邱", "饶", "任", "沈", "盛", "施", "石", "时", "史", "司徒", "苏",
    "孙", "谭", "汤", "唐", "陶", "田", "童", "涂", "王", "危", "韦", "卫", "魏", "温", "文",
    "翁", "巫", "邬", "吴", "伍", "武", "席", "夏", "萧", "谢", "辛", "邢", "徐", "许", "薛",
    "严", "颜", "杨", "叶", "易", "殷", "尤", "于", "余", "俞", "虞"};

// The given-name characters, repetitions included (527 of them).
constexpr std::string_view kGivenPool =
    "震南洛栩嘉光琛潇闻鹏宇斌威汉火科技梦琪忆柳之召腾飞慕青问兰尔岚元香初夏沛菡傲珊曼"
    "文乐菱痴珊恨玉惜香寒新柔语蓉海安夜蓉涵柏水桃醉蓝春语琴从彤傲晴语菱碧彤元霜怜梦紫"
    "寒妙彤曼易南莲紫翠雨寒易烟如萱若南寻真晓亦向珊慕灵以蕊寻雁映易雪柳孤岚笑霜海云凝"
    "天沛珊寒云冰旋宛儿绿真盼晓霜碧凡夏菡曼香若烟半梦雅绿冰蓝灵槐平安书翠翠风香巧代云"
    "梦曼幼翠友巧听寒梦柏醉易访旋亦玉凌萱访卉怀亦笑蓝春翠靖柏夜蕾冰夏梦松书雪乐枫念薇"
    "靖雁寻春恨山从寒忆香觅波静曼凡旋以亦念露芷蕾千帅新波代真新蕾雁玉冷卉紫千琴恨天傲"
    "芙盼山怀蝶冰山柏翠萱恨松问旋南白易问筠如霜半芹丹珍冰彤亦寒寒雁怜云寻文乐丹翠柔谷"
    "山之瑶冰露尔珍谷雪乐萱涵菡海莲傲蕾青槐洛冬易梦惜雪宛海之柔夏青妙菡春竹痴梦紫蓝晓"
    "巧幻柏元风冰枫访蕊南春芷蕊凡蕾凡柔安蕾天荷含玉书雅琴书瑶春雁从安夏槐念芹怀萍代曼"
    "幻珊谷丝秋翠白晴海露代荷含玉书蕾听访琴灵雁秋春雪青乐瑶含烟涵双平蝶雅蕊傲之灵薇绿"
    "春含蕾梦蓉初丹听听蓉语芙夏彤凌瑶忆翠幻灵怜菡紫南依珊妙竹访烟怜蕾映寒友绿冰萍惜霜"
    "凌香芷蕾雁卉迎梦元柏代萱紫真千青凌寒紫安寒安怀蕊秋荷涵雁以山凡梅盼曼翠彤谷新巧冷"
    "安千萍冰烟雅友绿南松诗云飞风寄灵书芹幼蓉以蓝笑寒忆寒秋烟芷巧水香映之醉波幻莲夜山"
    "芷卉向彤小玉幼";

// The pool split into its characters once.
const std::vector<std::string_view>& GivenCharacters() {
    // Built on the first call and then shared; the views point into the constant literal, so they
    // stay valid.
    static const std::vector<std::string_view> characters = [] {
        std::vector<std::string_view> out;
        std::size_t i = 0;
        while (i < kGivenPool.size()) {
            // A UTF-8 character is a lead byte followed by bytes of the form 10xxxxxx. For "震" (E9
            // 9C 87) n grows from 1 to 3, so no character is cut apart.
            std::size_t n = 1;
            while (i + n < kGivenPool.size() && (static_cast<unsigned char>(kGivenPool[i + n]) & 0xC0) == 0x80) ++n;
            out.push_back(kGivenPool.substr(i, n));
            i += n;
        }
        return out;
    }();
    return characters;
}

}  // namespace

std::size_t SurnameCount() { return kSurnames.size(); }
// Counts characters, not bytes, with repeats included.
std::size_t GivenPoolSize() { return GivenCharacters().size(); }

std::string GetChinessName(plat::Random& random) {
    const auto& given = GivenCharacters();
    const int pool = static_cast<int>(given.size());
    std::string name(kSurnames[static_cast<std::size_t>(random.Range(0, static_cast<int>(kSurnames.size())))]);
    // Drawn before the given name: 0 to 2 gives one character, 3 to 5 two, an even split.
    // Reordering the draws would change the names a seed yields.
    const int selector = random.Range(0, 6);
    name += given[static_cast<std::size_t>(random.Range(0, pool))];
    // The pool is not reduced by the first draw, so both characters can be the same.
    if (selector >= 3) name += given[static_cast<std::size_t>(random.Range(0, pool))];
    return name;
}

// Draws 1 to 3 announce 100 yuan and 4 to 10 announce 200; the range is not checked here.
std::string Announcement(const std::string& name, int draw) {
    return "微信用户【" + name + (draw < 4 ? "】成功提取100元奖金" : "】成功提取200元奖金");
}

std::string FirstAnnouncement(const std::string& name) { return Announcement(name, 1); }

// A width of 600 gives 600 + (800 − 400) = 1000 units.
float ScrollDistance(float preferredWidth) { return preferredWidth + (kMarqueeBeginX - kMarqueeEndX); }

float ScrollSeconds(float distance) { return distance / kMarqueeSpeed; }

// Two decimals are kept, so 5 cents reads 0.05.
std::string CentsText(int cents) { return plat::text::Fixed(cents * 0.01, 2); }

// Without padding these texts do not sort by date: "2026-1-15" comes before "2026-1-5".
std::string RowDate(const plat::LocalDateTime& today) {
    return std::to_string(today.year) + "-" + std::to_string(today.month) + "-" + std::to_string(today.day);
}

}  // namespace gp::winners

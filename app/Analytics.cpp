/*
 * Turns game events into single lines of the analytics log. The reporting methods only choose a
 * format and the order of its fields; the template Write tests for the root object and does the
 * logging, so when and where events go is decided there alone. The methods keep no state, and an
 * event that comes while no root lives is dropped, not queued.
 */
#include "app/Analytics.h"

#include <spdlog/spdlog.h>

#include "app/GameRoot.h"
#include "app/Tools.h"

namespace gp {

namespace {
// The funnel ends at the root object: without it (before start-up, after tear-down) events
// go nowhere, as they always have.
template <class... Args>
void Write(fmt::format_string<Args...> format, Args&&... args) {
    // The root is looked up anew for each event, and before AnalyticsLog() is called, so without a
    // root the text is not even formatted.
    if (GameRoot::Instance.Get()) AnalyticsLog().info(format, std::forward<Args>(args)...);
}
}  // namespace

void AnalyticsFunnel::ReportLevel(int level, const std::string& status, const std::string& duration,
                                  const std::string& userlevel) const {
    Write("level {} status {} duration {} userlevel {}", level, status, duration, userlevel);
}

void AnalyticsFunnel::Report(const std::string& event) const { Write("report {}", event); }

void AnalyticsFunnel::ReportUse(const std::string& item, const std::string& amount, const std::string& coin,
                                const std::string& level, const std::string& userlevel) const {
    // All five arguments are strings, so the compiler cannot notice two of them swapped; keep
    // labels and arguments in the same order.
    Write("use {} amount {} coin {} level {} userlevel {}", item, amount, coin, level, userlevel);
}

void AnalyticsFunnel::ReportBuy(const std::string& item, const std::string& amount, const std::string& coin,
                                const std::string& level, const std::string& userlevel) const {
    Write("buy {} amount {} coin {} level {} userlevel {}", item, amount, coin, level, userlevel);
}

void AnalyticsFunnel::ReportBonus(const std::string& source, const std::string& coin, const std::string& level,
                                  const std::string& userlevel) const {
    Write("bonus source {} coin {} level {} userlevel {}", source, coin, level, userlevel);
}

void AnalyticsFunnel::ReportXH(const std::string& str) const { Write("xh {}", str); }
void AnalyticsFunnel::ReportXHShowGG() const { Write("xh showgg"); }
void AnalyticsFunnel::ReportXHLevel() const { Write("xh level"); }
void AnalyticsFunnel::SetPerActiveStage() const { Write("active stage"); }
void AnalyticsFunnel::SetPerActiveAdView() const { Write("active adview"); }
void AnalyticsFunnel::OnBackPressed() const { Write("back pressed"); }

}  // namespace gp

// The analytics funnel: level, use, buy and bonus events and the host's activity hooks,
// written to the analytics log while the scene's root object (GameRoot) lives; nothing
// reaches the host and no rule reads them. Declared once here: `T` and `GameRoot` both
// offer it, so T.Report(…) and a call on GameRoot are the same function.
#pragma once

#include <string>

namespace gp {

struct AnalyticsFunnel {
    void ReportLevel(int level, const std::string& status, const std::string& duration,
                     const std::string& userlevel) const;
    void Report(const std::string& event) const;
    void ReportUse(const std::string& item, const std::string& amount, const std::string& coin,
                   const std::string& level, const std::string& userlevel) const;
    void ReportBuy(const std::string& item, const std::string& amount, const std::string& coin,
                   const std::string& level, const std::string& userlevel) const;
    void ReportBonus(const std::string& source, const std::string& coin, const std::string& level,
                     const std::string& userlevel) const;
    void ReportXH(const std::string& str) const;
    void ReportXHShowGG() const;
    void ReportXHLevel() const;
    void SetPerActiveStage() const;
    void SetPerActiveAdView() const;
    void OnBackPressed() const;
};

}  // namespace gp

#include "bridge/AdUtility.h"

#include "app/Game.h"

namespace gp {

void AdUtility::AndriodMessage(const std::string& method) { AndriodMessage(method, std::vector<plat::HostArg>{}); }

void AdUtility::AndriodMessage(const std::string& method, const std::string& text) {
    AndriodMessage(method, std::vector<plat::HostArg>{text});
}

void AdUtility::AndriodMessage(const std::string& method, std::vector<plat::HostArg> args) {
    Svc().host.CallStatic(kHostClass, method, std::move(args));
}

void AdUtility::Universal(const std::string& method) {
    if (isAd) AndriodMessage(method);
}

void AdUtility::Universal(const std::string& method, const std::string& text) {
    if (isAd) AndriodMessage(method, text);
}

void AdUtility::Universal(const std::string& method, std::vector<plat::HostArg> args) {
    if (isAd) AndriodMessage(method, std::move(args));
}

plat::HostResult AdUtility::GetAndiordMsg(const std::string& method) {
    return GetAndiordMsg(method, std::vector<plat::HostArg>{});
}

plat::HostResult AdUtility::GetAndiordMsg(const std::string& method, const std::string& text) {
    return GetAndiordMsg(method, std::vector<plat::HostArg>{text});
}

plat::HostResult AdUtility::GetAndiordMsg(const std::string& method, std::vector<plat::HostArg> args) {
    Svc().host.CreateInstance(kHostClass);
    return Svc().host.CallStatic(kHostClass, method, std::move(args));
}

}  // namespace gp

/*
 * Builds the two kinds of web result and checks by prefix whether an address is http or https.
 */
#include "platform/core/WebClient.h"

#include <cctype>

namespace plat {

WebResult WebResult::Success(std::string body, int status) {
    return WebResult{true, status, std::move(body), {}};
}

WebResult WebResult::Failure(std::string error, int status) {
    return WebResult{false, status, {}, std::move(error)};
}

bool IsWebUrl(std::string_view url) {
    auto startsWith = [url](std::string_view prefix) {
        // Also refuses a bare scheme with nothing after it.
        if (url.size() <= prefix.size()) {
            return false;
        }
        for (size_t i = 0; i < prefix.size(); ++i) {
            // The cast matters because tolower is undefined for negative char values, which bytes
            // above 127 can be.
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace plat

// Resources addressed by path: templates ("View/StarGameMainView", "Effect/…") that build a
// subtree, and text resources ("stardate/1", …). Texts come from the files under resources/,
// compiled into the program so that it runs from any folder.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Scene.h"

namespace plat {

class ResourceStore {
public:
    // A store holding every text resource compiled into the program.
    static ResourceStore WithBuiltInTexts();

    void RegisterTemplate(std::string path, tk::Template build);
    const tk::Template* FindTemplate(std::string_view path) const;
    // The paths of the templates under `prefix` ("Panel/"), in order.
    std::vector<std::string> TemplatePaths(std::string_view prefix) const;

    void RegisterText(std::string path, std::string text);
    std::optional<std::string> Text(std::string_view path) const;

private:
    std::map<std::string, tk::Template, std::less<>> templates_;
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace plat

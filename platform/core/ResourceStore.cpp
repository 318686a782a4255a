/*
 * Keeps templates and texts in two separate ordered maps, so one path may name one of each;
 * registering a path again replaces its entry.
 */
#include "platform/core/ResourceStore.h"

#include "platform/core/BuiltInTexts.h"

namespace plat {

ResourceStore ResourceStore::WithBuiltInTexts() {
    ResourceStore store;
    for (const auto& [path, text] : BuiltInTexts()) store.RegisterText(std::string(path), std::string(text));
    return store;
}

void ResourceStore::RegisterTemplate(std::string path, tk::Template build) { templates_[std::move(path)] = std::move(build); }

// The pointer leads into the map: registering other paths leaves it valid, but registering the
// same path changes the template it points to.
const tk::Template* ResourceStore::FindTemplate(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

std::vector<std::string> ResourceStore::TemplatePaths(std::string_view prefix) const {
    std::vector<std::string> paths;
    // Sorted order puts the paths sharing a prefix side by side, so the walk can stop at the first
    // mismatch. An empty prefix lists every template.
    for (auto it = templates_.lower_bound(prefix); it != templates_.end() && it->first.starts_with(prefix); ++it) {
        paths.push_back(it->first);
    }
    return paths;
}

void ResourceStore::RegisterText(std::string path, std::string text) { texts_[std::move(path)] = std::move(text); }

std::optional<std::string> ResourceStore::Text(std::string_view path) const {
    auto it = texts_.find(path);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

}  // namespace plat

/*
 * Finds the button that dismisses what is on top of the screen by walking the node tree and
 * ranking button names. Visit carries the best button and its rank through the recursion; Rank
 * scores a name without regard to case, and only a button with a positive rank is tested for
 * reach.
 */
#include "app/Dismiss.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/Reach.h"
#include "toolkit/Components.h"
#include "toolkit/Node.h"
#include "toolkit/Scene.h"

namespace gp {

namespace {
int Rank(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.find("close") != std::string::npos) return 3;
    // A panel's "back" control closes it too ("back", "back_btn", "mantalBackBtn").
    std::erase(name, '_');
    // Underscores are already gone here, so "back_btn" is compared as "backbtn" and scores 3.
    if (name == "back" || name.ends_with("backbtn") || name.starts_with("btnback")) return 3;
    if (name == "okbtn") return 2;
    // A panel's one plain button ("btn", "btn1"): its "OK".
    if (name.starts_with("btn") && std::all_of(name.begin() + 3, name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // A bare "btn" also lands here, since all_of is true for an empty range.
        return 1;
    }
    return 0;
}

void Visit(tk::Scene& scene, tk::Node& node, tk::Button*& best, int& bestRank) {
    if (!node.ActiveSelf() || node.Destroyed()) return;
    if (auto* button = node.GetComponent<tk::Button>()) {
        const int rank = Rank(node.Name());
        // On equal ranks the later node in tree order wins; a rank of 0 never does.
        if (rank >= bestRank && rank > 0 && ReachNode(scene, node).control == button) {
            best = button;
            bestRank = rank;
        }
    }
    for (auto& child : node.Children()) Visit(scene, *child, best, bestRank);
}
}  // namespace

tk::Button* ReachableDismissControl(tk::Scene& scene, tk::Node& root) {
    tk::Button* best = nullptr;
    int bestRank = 0;
    Visit(scene, root, best, bestRank);
    return best;
}

}  // namespace gp

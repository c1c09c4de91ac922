// Recursive lookups by name and tag.
#include "engine/ui/UIHelper.h"

#include "engine/ui/Widget.h"

namespace eng::ui {

namespace {

// Searches a tree recursively with a caller-supplied test, returning the first match in pre-order,
// or null. The public lookups differ only in that test.
template <class Match> Node* seek(Node* root, const Match& match) {
    if (!root) return nullptr;
    if (match(root)) return root;
    for (Node* child : root->getChildren())
        if (Node* found = seek(child, match)) return found;
    return nullptr;
}

} // namespace

Node* seekByName(Node* root, const std::string& name) {
    return seek(root, [&name](const Node* node) { return node->getName() == name; });
}

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    return static_cast<Widget*>(seek(root, [&name](const Node* node) {
        // The type test belongs to the match, so the static_cast meets only a Widget or null, and
        // a plain node does not end the search.
        return node->getName() == name && dynamic_cast<const Widget*>(node);
    }));
}

Widget* Helper::seekWidgetByTag(Node* root, int tag) {
    return static_cast<Widget*>(seek(root, [tag](const Node* node) {
        return node->getTag() == tag && dynamic_cast<const Widget*>(node);
    }));
}

} // namespace eng::ui

// Lookups in a loaded tree: the first node of a name anywhere below a root, for screens that
// find their buttons and texts in a scene file without knowing how deep they sit.
#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace eng::ui {

class Widget;

// Depth-first, in child order, the root itself first; null when no node has the name.
Node* seekByName(Node* root, const std::string& name);

template <class T> T* seekByName(Node* root, const std::string& name) {
    return dynamic_cast<T*>(seekByName(root, name));
}

class Helper {
public:
    // The first widget of that name (nodes of the name that are not widgets are passed over).
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);
};

} // namespace eng::ui

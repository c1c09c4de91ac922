// The scene-file loader: builds a node tree from a scene file (names ending in ".csb", content
// JSON) so that screens can look their buttons, texts and placeholders up by name.
//
// Schema. A file holds one JSON object, the root node. Paths are asset paths (FileUtils).
//   Top level only:
//     "sheets"       [string]  sprite sheets (".plist") loaded before anything is built
//   Every node:
//     "type"         "Node" (the default), "Sprite", "ImageView", "Button", "Text", "Panel",
//                    "LoadingBar", "Particle" or "SceneRef"
//     "name"         string             "tag"   integer         "z"  integer, local z-order
//     "x", "y"       position in the parent (design units)
//     "anchorX", "anchorY"  fractions of the content size; unset keeps the type's own anchor
//                    (bottom-left for Node and Panel, centre for the others)
//     "scaleX", "scaleY", "rotation" (degrees, clockwise)
//     "visible"      bool               "opacity"  0..255
//     "color"        [r, g, b] or {"r": .., "g": .., "b": ..}, each 0..255
//     "children"     [node]   added in order, each at its own "z"
//   Content size, "width" and "height": Node, ImageView, Button, Panel, LoadingBar, and Text
//     (where it is the text area the text wraps and aligns in). Pictures otherwise give the size.
//   "touchEnabled" bool: the widgets (ImageView, Button, Text, Panel, LoadingBar); only Button
//     is touch enabled unless told.
//   Per type:
//     Sprite, ImageView  "frame" (a sprite frame name) or "file" (a picture)
//     LoadingBar         "frame" or "file"; "percent" 0..100; "direction" "left" | "right"
//     Panel              "frame" or "file" (background picture); "backgroundColor" (a colour);
//                        "backgroundOpacity" 0..255; "clip" bool
//     Button             "normal", "pressed", "disabled": each a sprite frame name when the frame
//                        cache has such a frame (after "sheets"), else a picture; "text" (title),
//                        "fontSize", "font", "titleColor" (a colour)
//     Text               "text", "fontSize" (default 20), "font" (a font file or family name),
//                        "hAlign" "left" | "center" | "right", "vAlign" "top" | "center" | "bottom"
//     Particle           "file": a particle ".plist"; an empty node when it cannot be read
//     SceneRef           "ref": another scene file whose root takes this node's place; the
//                        fields given here (and "children") are applied on top of that root
//
// Errors. A missing file or one that is not a JSON object gives null and one log line. Anything
// else wrong (a field unknown for the node's type, a value of the wrong kind, an unknown type, a
// reference that cannot be loaded or that loops back) is logged once per file, in one line, and
// passed over; in strict mode (tests) the whole load gives null instead. A missing picture shows
// the texture cache's stand-in; a missing sprite frame shows it too, with one log line.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

class Node;

class SceneReader {
public:
    // Nested references deeper than this are treated as a loop.
    static constexpr int kMaxRefDepth = 8;
    // A scene file larger than this, or nesting deeper than kMaxJsonDepth (JsonLimits.h), is not
    // read (one log line).
    static constexpr size_t kMaxBytes = size_t{4} << 20;

    // An autoreleased tree, or null (one log line).
    static Node* createNode(const std::string& path);
    static void setStrict(bool strict);
    static bool isStrict();
};

} // namespace eng

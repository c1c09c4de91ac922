// The layout-driven factory: turns a key of `layout.ini` into a placed scene object or a plain
// value. A screen object is named by one key; suffixed keys (".x", ".anchor.x", ".scale",
// ".invisible", ".sel" ...) say where it stands and how it looks. Holder of statics only; the
// layout is read once at launch and read-only afterwards. Main thread only.
#pragma once

#include "config/ConfigParser.h"
#include "engine/core/Math.h"
#include "engine/ui/MenuItem.h"

#include <string>

namespace eng {
class Animate;
class Animation;
class ControlSlider;
class Label;
class MenuItemImage;
class Node;
class Sprite;
} // namespace eng
class MenuItemImageEx;

class AgentCreater {
public:
    AgentCreater() = delete;

    // Once per run: design resolution 800 x 480 exact fit (when there is a view), the window
    // size as the reference for relative coordinates, and `layout.ini` read through the assets.
    // Later calls do nothing.
    static void initialize();

    // Hides (K.invisible present), anchors (K.anchor.x/y, 0.5), places (K.x/y, relative when
    // -1 < v <= 1) and scales (K.scale, applied unless exactly 1) `node`. A null node is skipped.
    static void setNodeBase(const std::string& key, eng::Node* node, const eng::Size& reference);
    static void setNodeBase(const std::string& key, eng::Node* node);

    // Plain values; absent keys give false, 0, "" and zero vectors.
    static bool getBool(const std::string& key);
    static float getValue(const std::string& key);
    static std::string getString(const std::string& key);
    // K.x, K.y, relative to the window size when -1 <= v <= 1.
    static eng::Vec2 getPoint(const std::string& key);
    // K.w, K.h as written.
    static eng::Size getSize(const std::string& key);
    // K.left/bottom/right/top when K.left exists, else K.x/y/w/h.
    static eng::Rect getRect(const std::string& key);
    // K.r, K.g, K.b, each truncated to an unsigned integer and kept in 8 bits.
    static eng::Color3B getColor3B(const std::string& key);

    // Placed sprites; null when the picture or frame cannot be had.
    // The picture named by K, from the texture cache. Null (and no message of its own) when K is
    // absent or the picture could not be loaded (the cache's stand-in is not shown).
    static eng::Sprite* getSprite(const std::string& key);
    // The sprite frame named by K; logs "Failed to load sprite : <K>" when there is none.
    static eng::Sprite* getSpriteByPlist(const std::string& key);
    // The part getRect(K) of the picture named by K.
    static eng::Sprite* getSpriteByRect(const std::string& key);
    // Not placed; null when the rectangle is empty or the picture missing.
    static eng::Sprite* getSpriteByRect(const std::string& file, const eng::Rect& rect);

    // The text of K ("NA") in K.size points (12) of K.font ("Arial": a font file when one of that
    // name exists, else a system font), coloured K.r/g/b (255 each, low 8 bits), top-aligned.
    // Only with both K.width and K.height is it boxed and aligned by K.alignment (0 left,
    // 1 centre, 2 right); otherwise it has no box and is left-aligned. Null, logging
    // "getLabelTTF error, NULL Pointer!", when no label can be made.
    static eng::Label* getLabel(const std::string& key);

    // Menu items, placed; each logs "Failed to load menu item image : <K>" and yields null when
    // its normal picture cannot be had. A pressed picture that is absent (or does not load) is
    // the normal one. The callback, when given, is called on activation. `reference` is the
    // size relative coordinates refer to; the window's when not given.
    // From files: K normal, K.sel pressed.
    static eng::MenuItemImage* getMenuItemImage(const std::string& key, const eng::Size& reference);
    static eng::MenuItemImage* getMenuItemImage(const std::string& key);
    static eng::MenuItemImage* getMenuItemImage(const std::string& key, const eng::MenuCallback& callback);
    // From sprite frames: K normal, K.sel pressed, K.dis disabled (only when that key exists).
    static eng::MenuItemImage* getMenuItemImageByPlist(const std::string& key, const eng::Size& reference);
    static eng::MenuItemImage* getMenuItemImageByPlist(const std::string& key);
    static eng::MenuItemImage* getMenuItemImageByPlist(const std::string& key,
                                                       const eng::MenuCallback& callback);
    // The game's shrinking item, from files or from frames (K normal, K.sel pressed).
    static MenuItemImageEx* getMenuItemImageEx(const std::string& key);
    static MenuItemImageEx* getMenuItemImageEx(const std::string& key, const eng::MenuCallback& callback);
    static MenuItemImageEx* getMenuItemImageExByPlist(const std::string& key);
    static MenuItemImageEx* getMenuItemImageExByPlist(const std::string& key,
                                                      const eng::MenuCallback& callback);
    // A text item showing K in the default menu font; null, silently, when K is absent.
    static eng::MenuItemFont* getMenuItemFont(const std::string& key);
    static eng::MenuItemFont* getMenuItemFont(const std::string& key, const eng::MenuCallback& callback);
    // A slider from frames: K track, K.progress fill (K's frame when absent), K.thumb thumb,
    // range K.min (0) to K.max (1). Null when K is absent or a frame is missing.
    static eng::ControlSlider* getControlSliderByPlist(const std::string& key);

    // The frame animation named K from the animation cache, else built once from K.plist (sheet),
    // K.num frames (1) named <K's value>_<n>.png and K.delay seconds per frame (0.3), played
    // once, and cached under K. Null when K or K.plist is absent or no frame exists.
    static eng::Animation* getAnimationByPlist(const std::string& key);
    // An action playing that animation once; null when it is not available.
    static eng::Animate* getAnimateByPlist(const std::string& key);

    // The effect named by K, looping when K.loop is true, at `volume` (0..1); the effect id.
    static unsigned playSound(const std::string& key, float volume);
    static void stopSound(unsigned id);
    static void setVolume(unsigned id, float volume);

    // Forgets the layout and the loaded flag so a test can initialize again. Tests only.
    static void resetForTests();

    // The layout table, filled by initialize().
    static mine::ConfigParser mLayout;
    static bool mIsLoaded;
    // The window size in design units, the reference of relative coordinates.
    static float mSizeX;
    static float mSizeY;

private:
    static float floatOr(const std::string& key, float fallback);
    template <class Item> static Item* itemFromFiles(const std::string& key, const eng::Size& reference);
    template <class Item>
    static Item* itemFromFrames(const std::string& key, const eng::Size& reference, bool withDisabled);
};

// MenuItemSprite and MenuItemImage: which picture shows follows the enabled and pressed state.
#include "engine/ui/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace eng {

// Shows one of up to three child pictures according to whether the item is enabled and pressed.
// Each picture setter goes through replaceImage, which swaps the child, and each state change goes
// through the base class first; both end in updateImagesVisibility, which derives the visible
// picture from the flags and slots. The file-name and sprite-frame methods only make sprites and
// hand them to the same setters.
MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const MenuCallback& callback) {
    MenuItemSprite* item = new (std::nothrow) MenuItemSprite();
    if (item && item->initWithNormalSprite(normal, selected, disabled, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const MenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

// Each picture may be null. Without a normal one the item still initialises, but its content size
// is not set here.
bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const MenuCallback& callback) {
    initWithCallback(callback);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is taken by reference, so one routine serves the three picture members and updates the
// caller's pointer itself.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same picture again must stop here, or it would be removed from the item and then
    // used again.
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    // A null image leaves the slot empty, which is how a pressed or disabled picture is taken
    // away.
    if (image) {
        image->setAnchorPoint({0.f, 0.f});
        image->setPosition({0.f, 0.f});
        addChild(image);
    }
    // Hides the new picture if its state is not the current one; otherwise it would be drawn along
    // with the others.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    // Unlike the other two pictures, the normal one cannot be cleared, since it is the fallback
    // for them.
    if (!image) return;
    replaceImage(mNormal, image);
    // Only the normal picture sets the box, so the touch area stays the same when a pressed
    // picture of another size shows.
    setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(mSelectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(mDisabled, image);
}

void MenuItemSprite::selected() {
    // The base call comes first because the choice of picture reads the flag it sets.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = mNormal;
    // A disabled item without a disabled picture shows the normal one, even if mSelected is still
    // set, because the pressed picture also needs mEnabled. An enabled, pressed item without a
    // pressed picture falls back in the same way.
    if (!mEnabled && mDisabled)
        shown = mDisabled;
    else if (mEnabled && mSelected && mSelectedImage)
        shown = mSelectedImage;
    for (Node* image : {mNormal, mSelectedImage, mDisabled})
        if (image) image->setVisible(image == shown);
}

MenuItemImage* MenuItemImage::create() {
    return createWith<MenuItemImage>();
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected) {
    return create(normal, selected, std::string(), nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const MenuCallback& callback) {
    return create(normal, selected, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled) {
    return create(normal, selected, disabled, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const MenuCallback& callback) {
    MenuItemImage* item = new (std::nothrow) MenuItemImage();
    if (item && item->initWithNormalImage(normal, selected, disabled, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemImage::init() {
    // Succeeds without pictures, so an item made by the plain create() can be given them later
    // through the setters.
    return initWithNormalSprite(nullptr, nullptr, nullptr, nullptr);
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, const MenuCallback& callback) {
    // The normal picture's name is required; without it create deletes the item and returns null.
    if (normal.empty()) return false;
    // A missing file still gives the texture cache's stand-in picture, so each sprite exists.
    Node* normalSprite = Sprite::create(normal);
    // An empty name leaves the slot null instead of loading something, so the normal picture
    // stands in for that state.
    Node* selectedSprite = selected.empty() ? nullptr : Sprite::create(selected);
    Node* disabledSprite = disabled.empty() ? nullptr : Sprite::create(disabled);
    return initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, callback);
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    // A null frame keeps the present picture.
    if (frame) setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    // The check matters here: passing null on to setSelectedImage would remove the current pressed
    // picture.
    if (frame) setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    if (frame) setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

} // namespace eng

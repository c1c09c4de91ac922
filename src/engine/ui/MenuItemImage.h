// Picture menu items: a normal picture, an optional one shown while pressed and an optional one
// shown while disabled (the normal one stands in for a missing one). The pictures are children
// placed at the item's bottom-left corner; the item is as large as its normal picture.
#pragma once

#include "engine/ui/MenuItem.h"

namespace eng {

class SpriteFrame;

// Pictures given as nodes (usually sprites).
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const MenuCallback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const MenuCallback& callback);
    // Null normal gives an empty item (0 x 0) until a normal picture is set.
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);

    // Replace a picture; null removes the selected or disabled one (the normal one stays).
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return mNormal; }
    Node* getSelectedImage() const { return mSelectedImage; }
    Node* getDisabledImage() const { return mDisabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* mNormal = nullptr;
    Node* mSelectedImage = nullptr;
    Node* mDisabled = nullptr;
};

// Pictures given as files (through the texture cache) or as sprite frames.
class MenuItemImage : public MenuItemSprite {
public:
    // Empty: no pictures until the frames or images are set.
    static MenuItemImage* create();
    // An empty selected or disabled name means no such picture. Null when `normal` is empty.
    static MenuItemImage* create(const std::string& normal, const std::string& selected);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const MenuCallback& callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, const MenuCallback& callback);
    bool init() override;
    bool initWithNormalImage(const std::string& normal, const std::string& selected,
                             const std::string& disabled, const MenuCallback& callback);

    // Null frames are ignored.
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);
};

} // namespace eng

#pragma once
#include <string>

#include "Depends/Utils/DecorateConfigData.h"
#include "Depends/Utils/DecorateTypeConfigData.h"
#include "ExtensionScene.h"
#include "kiln/base/RefPtr.h"

class AddSprinkle;
class DecTypeScrollView;
class ItemScrollView;
class MyRenderTexture;
class ScribbleNode;
class TouchLayer;
namespace kiln {
class Event;
class Layer;
class Scene;
class Sprite;
class Touch;
}  // namespace kiln

// Decorating the baked classic cookie.
//
// The entrance: plate and cookie fly in, the frame and the category bar drop
// in from 1.5 s to 2.5 s, next and reset appear at 2.5 s, and at 3.0 s the
// plain cookie is snapshotted and the first category chosen. Then the child
// picks categories and items: icing is painted by finger on a canvas over
// the cookie, fruit and candy are tapped onto its opaque pixels, sprinkles
// pour where a tap is released over it, and every other item is placed at
// once as a movable decoration (framed, or zoomable and turnable).
//
// Next takes the bars away, saves the cookie with what was drawn onto it as
// "dec.png" in the writable folder and shows eat and serve, which push the
// eating and the serving screens. Reset asks first, then starts the cookie
// over. Every button press is ignored for 1.0 s after the one before.
//
// The food is held by the decoration manager, attached to decorationLayer;
// the icing, the sprinkles and the tapped fruit and candy live in
// decorationNode, which is all "dec.png" takes in besides the cookie.
class DecorateScene : public ExtensionScene {
public:
    static constexpr int kSceneId = 10;

    static kiln::Scene* scene();
    static DecorateScene* create();

    ~DecorateScene() override;
    bool init() override;
    void onButtonCallback(kiln::ui::Button* button) override;
    void dragNodeTouchBegin(DragNode* node, kiln::Vec2 point) override;
    void dragNodeTouchMoved(DragNode* node, kiln::Vec2 point) override;
    virtual void _initData();

    // --- the steps of the screen ---
    // The plate, the cookie, the icing canvas and the sprinkle node, and the
    // category bar loaded for this cookie.
    void _initDefaultDecorate();
    // The plain cookie alone, for telling its opaque pixels.
    void _getFoodRenderData();
    // The cookie and decorationNode as "dec.png", 1.2 times the cookie.
    void _saveFood();
    void _displayFood();
    void _reset();

    // --- choosing and placing ---
    void onTypeCallback(int index, DecorateTypeConfigData record, bool buildList);
    void onDecorationCallback(int number, DecorateConfigData record);
    void TouchBegan(kiln::Touch* touch, kiln::Event* event);
    void TouchMoved(kiln::Touch* touch, kiln::Event* event);
    void TouchEnded(kiln::Touch* touch, kiln::Event* event);
    // Takes the item strip away and brings the category bar back from the
    // left. Nothing on this screen offers it (the strip has no ok button).
    void onDecorateOK();

    // --- what the screen shows ---
    kiln::Sprite* getFoodSprite() const { return foodSprite.get(); }
    kiln::Node* getDecorationNode() const { return decorationNode.get(); }
    kiln::Layer* getDecorationLayer() const { return decorationLayer; }
    kiln::Sprite* getBarFrame() const { return barFrame; }
    DecTypeScrollView* getTypeScrollView() const { return typeScrollView; }
    ItemScrollView* getItemScrollView() const { return itemScrollView; }
    ScribbleNode* getScribbleNode() const { return scribbleNode.get(); }
    AddSprinkle* getAddSprinkle() const { return addSprinkle.get(); }
    TouchLayer* getTouchLayer() const { return touchLayer; }
    MyRenderTexture* getFoodRenderTexture() const { return foodRenderTexture; }
    const std::string& getDecTypeName() const { return decTypeName; }
    const std::string& getPathName() const { return pathName; }
    int getItemIndex() const { return itemIndex; }
    bool isPlacingEnabled() const { return placingEnabled; }
    bool isButtonReady() const { return buttonReady; }
    // Next has been pressed: the bars are gone for good.
    bool isDisplayed() const { return displayed; }

    // The scene's copies of the food being decorated.
    int foodType = 0;
    int shapeIndex = 0;

protected:
    // The position of the cookie in world space.
    kiln::Vec2 cookieWorldPosition() const;
    // "content/category/" + pathName + "/" + rest.
    std::string categoryPicture(const std::string& rest) const;
    std::string shapeName() const;
    // A sprite of the picture, or none, logged, when it cannot be loaded.
    kiln::Sprite* itemSprite(const std::string& picture) const;
    // The sparkle of a choice, in the UI layer.
    kiln::Node* addSparkle();
    void placeDecoration(int number, const DecorateConfigData& record);
    void tapCookie(kiln::Touch* touch);
    void pourSprinkles();
    void paintIcing(kiln::Touch* touch, bool moved);
    // The timed end of the entrance: snapshot, then the first category.
    void chooseFirstCategory();
    // The button stays off for 1.0 s, then takes presses again.
    void disableFor(kiln::ui::Button* button, float seconds);

    kiln::Sprite* bgSprite = nullptr;
    kiln::Layer* decorationLayer = nullptr;
    kiln::Sprite* barFrame = nullptr;
    DecTypeScrollView* typeScrollView = nullptr;
    ItemScrollView* itemScrollView = nullptr;
    TouchLayer* touchLayer = nullptr;
    // The cookie and what is drawn onto it live in the decoration manager's
    // layers, which other screens may empty (a new food resets the manager
    // while this screen still fades out): held, so the screen's own steps
    // never reach a freed node.
    kiln::RefPtr<kiln::Sprite> foodSprite;
    kiln::RefPtr<kiln::Node> decorationNode;
    kiln::RefPtr<ScribbleNode> scribbleNode;
    kiln::RefPtr<AddSprinkle> addSprinkle;
    // Retained; none until the entrance has taken it.
    MyRenderTexture* foodRenderTexture = nullptr;

    std::string decTypeName;
    std::string pathName;
    bool placingEnabled = false;
    int itemIndex = -1;
    bool buttonReady = true;
    bool displayed = false;
    bool sprinkleHintShown = false;
    bool fruitHintShown = false;
    bool icingHintShown = false;
};

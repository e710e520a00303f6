#pragma once
#include "ExtensionScene.h"
#include "RuntimePermissionDelegate.h"
#include "Scenes/Decorate/EndScreenHelper.h"

class DecorateManager;
class EatLayer;
class MakeEatLayer;
class MyRenderTexture;
namespace kiln {
class Layer;
class RenderTexture;
class Scene;
class Sprite;
}  // namespace kiln

// Eating the finished food and saving its picture. The food stands on its
// plate as a bite layer, and every touch that ends anywhere on the screen
// takes a bite; eaten up, it cheers and offers eat again and next (the rate
// prompt, then the line chooser). A classic cookie is the decorated picture
// "dec.png" on the chosen plate; a caramel one has pictures of its own.
//
// The photo button saves the background and the content layers to the
// album once the permission has been given, and every button waits until
// the answer has come. Back pops; home and the back key offer to start
// over.
class ShareScene : public ExtensionScene, public RuntimePermissionDelegate {
public:
    static kiln::Scene* scene();
    static ShareScene* create();

    // The helper lets go of the permission service and the rate prompt.
    ~ShareScene() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;
    // A dialog open: it closes. Otherwise the start-over question, once.
    void onKeyBackClicked() override;
    void onNotificationCallback(kiln::Ref* object) override {}
    // Photo (10), eat again (15), next (7) and home (14) here; the rest by
    // the base. Nothing while a photo is being taken.
    void onButtonCallback(kiln::ui::Button* button) override;
    void onPermissionGrantedResult(int requestCode, bool granted) override;
    virtual void _initData();

    // The visible area with the background, the plate and the food.
    kiln::RenderTexture* getResultRender();

    // --- paths no screen takes ---
    // The winter background, with the finish sparkle over it.
    void onBgCallback(int index);
    // The food again, the classic one from the manager's own layers rather
    // than "dec.png", with a lower share to eat: 78 % caramel, 97 % classic.
    void _showCookieDown(bool flag);

    EatLayer* getEatLayer() const { return eatLayer; }
    kiln::Layer* getFoodLayer() const { return foodLayer; }
    kiln::Sprite* getBackgroundSprite() const { return backgroundSprite; }
    kiln::Sprite* getTapSign() const { return tapSign; }
    kiln::Sprite* getPlateSprite() const { return plateSprite; }
    bool isLeaving() const { return leaving; }
    bool areButtonsEnabled() const { return buttonsEnabled; }

    static constexpr int kCaramelFoodType = 5;
    // The share of the food still whole that counts as eaten up, per line,
    // on the unused path.
    static constexpr int kCaramelDownThreshold = 78;
    static constexpr int kClassicDownThreshold = 97;

protected:
    // The bite layer, the food and the sign that invites the child to eat.
    void _showEatScene();
    // The food whole again on its plate; every caller passes false.
    void _showCookie(bool flag);
    // The food's own shape in grey, transparent around it: what the bites
    // show at their rim.
    MyRenderTexture* createShadowRender(kiln::Sprite* food);
    // The food is never drunk.
    void onEatBeinCallback(kiln::Vec2 point, bool inDrinkArea) {}
    void onEatEndCallback(kiln::Vec2 point);
    void _savePhoto();
    // Eat again.
    void _reset();

    EatLayer* eatLayer = nullptr;
    // The plate and the bite layer; a child of the content layer.
    kiln::Layer* foodLayer = nullptr;
    DecorateManager* decorateManager = nullptr;
    kiln::Sprite* backgroundSprite = nullptr;
    // Gone once the first bite has sent it away.
    kiln::Sprite* tapSign = nullptr;
    kiln::Sprite* plateSprite = nullptr;
    // The back key's start-over has been confirmed: the back key is done.
    bool leaving = false;
    // False while a photo is being taken: every button waits.
    bool buttonsEnabled = true;

private:
    // The first half of building the food: the layer emptied and the plate
    // of the line placed. The food picture of the line, not yet placed.
    kiln::Sprite* _showPlate();
    // The bite layer of the food picture, over the plate, handed to the
    // manager.
    void _showBiteLayer(kiln::Sprite* food);

    EndScreenHelper endScreen{this, this};
};

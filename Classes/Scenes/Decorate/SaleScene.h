#pragma once
#include "ExtensionScene.h"
#include "RuntimePermissionDelegate.h"
#include "Scenes/Decorate/EndScreenHelper.h"

class RoleModel;
namespace kiln {
class RenderTexture;
class Scene;
}  // namespace kiln

// Serving the finished food to guests for coins. The plate rises from below;
// guests walk in one at a time from a random side and wait at the counter;
// the child drags the plate up to the waiting guest, who takes the food,
// pays three coins that fly to the counter (and are stored at once) and
// walks on, and a new plate and the next guest come. The first guest gets a
// pointing hand and a voice; after the first sale the coin counter and next
// show. Photo, back and home as on every end screen.
//
// One cycle, from the plate rising (the guest's animation in brackets):
//   0 s    a plate rises in 1.0 s; the guest walks in for 3.5 s ("run")
//   3.5 s  it stands by (frame 135, held); the first guest gets the hint
//   4.0 s  it waits: a drop high enough hands the food over ("na", 1 s)
//   "na" ends: the coins fly; the guest walks on with the food ("food")
//   2.0 s later the third coin lands: the next plate and guest
class SaleScene : public ExtensionScene, public RuntimePermissionDelegate {
public:
    static kiln::Scene* scene();
    static SaleScene* create();

    ~SaleScene() override;
    void onEnter() override;
    bool init() override;
    void onKeyBackClicked() override;
    void onNotificationCallback(kiln::Ref* object) override {}
    // Photo (10), next (7) and home (14) here; the rest by the base.
    void onButtonCallback(kiln::ui::Button* button) override;
    void dragNodeTouchBegin(DragNode* node, kiln::Vec2 point) override;
    void dragNodeTouchMoved(DragNode* node, kiln::Vec2 point) override {}
    void dragNodeTouchEnded(DragNode* node, kiln::Vec2 point) override;
    void dragNodeClicked(DragNode* node, kiln::Vec2 point) override {}
    void onPermissionGrantedResult(int requestCode, bool granted) override;
    virtual void _initData();

    // The visible area with the background (and the guests) and the plate.
    kiln::RenderTexture* getResultRender();

    DragNode* getFoodNode() const { return foodNode; }
    bool isGuestWaiting() const { return guestWaiting; }
    int getServedCount() const { return servedCount; }
    const EndScreenHelper& getEndScreenHelper() const { return endScreen; }

    // A drop must be strictly higher than this above the layout box's
    // bottom to reach the guest.
    static constexpr float kServeHeight = 400.0f;

protected:
    // A new plate with the food, rising into place.
    void _showFood();
    // The next guest walks in.
    void _showGuest();
    // The dropped food goes to the waiting guest's hand.
    void _pickFood();
    // Three coins fly to the counter; the stored coins grow by 3 at once.
    void _giveCoint();
    void _savePhoto();
    // The guest's "na" has ended.
    void onGuestTookFood(RoleModel* guest);

    // The plate the child drags; a child of the content layer.
    DragNode* foodNode = nullptr;
    // A guest stands at the counter and takes the food.
    bool guestWaiting = false;
    // Foods handed over since the screen was built.
    int servedCount = 0;

private:
    EndScreenHelper endScreen{this, this};
};

/*
 * Runs the album, new-food and start-over steps for one ExtensionScene, through callbacks left
 * with shared managers and dialogs. For the album, requestAlbumPermission sends the question,
 * onPermissionAnswer takes the reply and runs the caller's save step, and snapshot makes a picture
 * that savePhoto can store. For a new food, askForNextFood leads on to showLineChooser. Two flags
 * record which manager callbacks this helper has set, so that the destructor clears only those.
 */
#include "Scenes/Decorate/EndScreenHelper.h"

#include "Depends/Utils/AudioHelp.h"
#include "Dialog.h"
#include "ExtensionScene.h"
#include "GameDefine.h"
#include "KeypadDispatchCenter.h"
#include "RateUsManager.h"
#include "RuntimePermissionDelegate.h"
#include "RuntimePermissionManager.h"
#include "SceneManager.h"
#include "Scenes/Caramel/CaramelMeltSugarScene.h"
#include "Scenes/Classic/ClassicChooseScene.h"
#include "Scenes/Decorate/DecorateManager.h"
#include "Scenes/Start/ChoosePackageLayer.h"
#include "Scenes/Start/HomeScene.h"
#include "VKXInternalLibManager.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/Sequence.h"
#include "kiln/base/Log.h"
#include "kiln/image/Image.h"
#include "kiln/node/Layer.h"
#include "kiln/sprite/RenderTexture.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

constexpr float kAnswerDelay = 0.01f;
constexpr int kChooserZOrder = 1000;
const Size kSavedSize(504, 360);
const Size kNoAccessSize(604.8f, 432);

}  // namespace

const char* const EndScreenHelper::kAlbumName = "Bakewise";

EndScreenHelper::EndScreenHelper(ExtensionScene* screen, RuntimePermissionDelegate* delegate)
    : screen(screen), delegate(delegate)
{
}

EndScreenHelper::~EndScreenHelper()
{
    RuntimePermissionManager* permissions = RuntimePermissionManager::getInstance();
    permissions->removeDelegate(delegate);
    // The stored callback calls into this screen. The last screen to ask
    // set it, and only one end screen lives at a time.
    if (askedForPermission)
        permissions->setPermissionCallback(nullptr);
    // True only while the continuation has not run; clearing it at other times could wipe a
    // callback set by someone else.
    if (waitingForRating)
        RateUsManager::getInstance()->rateCallback = nullptr;
}

void EndScreenHelper::requestAlbumPermission()
{
    RuntimePermissionManager* permissions = RuntimePermissionManager::getInstance();
    askedForPermission = true;
    // Delegate and callback are both in place before the request goes out, so no answer can come
    // ahead of them. The callback captures the delegate pointer, not this helper.
    permissions->setDelegate(delegate);
    RuntimePermissionDelegate* receiver = delegate;
    permissions->setPermissionCallback(
        [receiver](int requestCode, bool granted) { receiver->onPermissionGrantedResult(requestCode, granted); });
    permissions->requestRuntimePermissions(kPhotoRequestCode, kAlbumPermissionMask);
}

void EndScreenHelper::onPermissionAnswer(int requestCode, bool granted, const std::function<void()>& save)
{
    if (requestCode != kPhotoRequestCode) {
        log("-------->anroid runtime permisson was not granted ,%d,requestcode = %d", granted ? 1 : 0, requestCode);
        return;
    }
    std::function<void()> next;
    if (granted) {
        log("-------->anroid runtime permisson was granted,requestcode = %d", requestCode);
        next = save;
    } else {
        log("-------->anroid runtime permisson was not  granted,requestcode = %d", requestCode);
        next = &EndScreenHelper::showNoAccess;
    }
    // The chosen step is captured by value, because save is only a reference to the caller's
    // function and the action runs after this method has returned. An empty save does nothing.
    screen->runAction(Sequence::create(DelayTime::create(kAnswerDelay), CallFunc::create([next] {
                                           if (next)
                                               next();
                                       })));
}

RenderTexture* EndScreenHelper::snapshot() const
{
    // The casts drop any fraction: a visible width of 1136.5 gives a picture 1136 wide.
    RenderTexture* picture =
        RenderTexture::create(static_cast<int>(visibleSize.width), static_cast<int>(visibleSize.height),
                              RenderTexture::PixelFormat::RGBA8888, RenderTexture::DEPTH24_STENCIL8);
    if (!picture)
        return nullptr;
    // Cleared to full transparency, so whatever neither layer paints stays transparent. The
    // background is drawn first to lie beneath the content.
    picture->beginWithClear(0, 0, 0, 0);
    picture->drawNode(screen->getBackgroundLayer());
    picture->drawNode(screen->getContentLayer());
    picture->end();
    picture->stopListeningBackgroundEvents();
    return picture;
}

void EndScreenHelper::savePhoto(RenderTexture* picture, const std::function<void()>& done)
{
    // A null picture and a failed newImage end the same way: the message is shown and done still
    // runs, so a caller waiting for it can go on.
    Image* image = picture ? picture->newImage(true) : nullptr;
    if (!image) {
        log("EndScreenHelper: no picture to save");
        showNoAccess();
        if (done)
            done();
        return;
    }
    VKXInternalLibManager::getInstance()->saveToAlbum(
        image,
        [image, done](bool saved) {
            if (saved)
                showSaved();
            else
                showNoAccess();
            // The image is held until the save has reported back, and let go on success and
            // failure alike.
            image->autorelease();
            if (done)
                done();
        },
        kAlbumName);
}

void EndScreenHelper::showNoAccess()
{
    Dialog::showMessage(kNoAccessSize,
                        "This app does not have access to your photos.You can enable access in Privacy Setting.");
}

void EndScreenHelper::showSaved() { Dialog::showMessage(kSavedSize, "Your image has been saved to your Camera Roll!"); }

void EndScreenHelper::askForNextFood()
{
    RateUsManager* rate = RateUsManager::getInstance();
    // Set before showRateUs, so that a callback run inside that call would still leave the flag
    // false.
    waitingForRating = true;
    rate->rateCallback = [this](int) {
        waitingForRating = false;
        showLineChooser();
    };
    rate->showRateUs(true);
}

ChoosePackageLayer* EndScreenHelper::showLineChooser()
{
    ChoosePackageLayer* chooser = ChoosePackageLayer::create();
    if (!chooser)
        return nullptr;
    screen->addChildToUILayer(chooser);
    chooser->setLocalZOrder(kChooserZOrder);
    // Captures nothing, since the choice removes the screen that opened the chooser. Popping to
    // the root and then replacing it leaves the new scene alone on the stack. Pack 0 opens the
    // classic line, any other number the caramel one.
    chooser->packCallback = [](int pack) {
        SceneManager::popToRootScene();
        if (pack == 0)
            SceneManager::replaceTheScene<ClassicChooseScene>(true, -1);
        else
            SceneManager::replaceTheScene<CaramelMeltSugarScene>(true, -1);
    };
    return chooser;
}

void EndScreenHelper::askStartOver(ui::Button* homeButton)
{
    Dialog* dialog = Dialog::showQuestion(Size(504, 360), "Do you want to start over with a new food?");
    if (!dialog)
        return;
    // The callbacks hold the screen and the button, not this helper.
    ExtensionScene* owner = screen;
    dialog->positiveCallback = [owner, homeButton](void*) {
        // Done first, while the screen still exists; the scene change at the end takes it off the
        // stack.
        KeypadDispatchCenter::getInstance()->removeDelegate(owner);
        if (homeButton)
            homeButton->setEnabled(true);
        DecorateManager::getInstance()->reset();
        AudioHelp::getInstance()->resetEffect();
        SceneManager::popToRootScene();
        SceneManager::replaceTheScene<HomeScene>(true, -1);
    };
    dialog->negativeCallback = [homeButton](void*) {
        if (homeButton)
            homeButton->setEnabled(true);
    };
}

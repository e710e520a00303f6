/*
 * Plays the intro story as chains of timed actions and ends with the choice between the two food
 * lines. init loads and places the figure, the two clouds and a hidden phone, then runStory
 * starts; flyInPhone, runPhone and runEnding follow, each called from the last step of the one
 * before, and startChat runs during the phone's stay. The nodes travel through these steps as bare
 * pointers, so a node must not be removed before its last use. The next and home buttons break in
 * through stopStory, which halts the scene's own actions and those of the UI layer's direct
 * children.
 */
#include "Scenes/Start/AnimationScene.h"

#include <typeinfo>

#include "ActionHelper.h"
#include "BWVisibleRect.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/GameDataManager.h"
#include "Depends/Utils/MemoryManager.h"
#include "Dialog.h"
#include "GameDefine.h"
#include "GameUILayoutLayer.h"
#include "KeypadDispatchCenter.h"
#include "SceneManager.h"
#include "ScreenFactory.h"
#include "Scenes/Caramel/CaramelMeltSugarScene.h"
#include "Scenes/Classic/ClassicChooseScene.h"
#include "Scenes/Decorate/DecorateManager.h"
#include "Scenes/Start/ChoosePackageLayer.h"
#include "Scenes/Start/DialogCloud.h"
#include "Scenes/Start/HomeScene.h"
#include "Scenes/Start/Phone.h"
#include "kiln/action/Actions.h"
#include "kiln/armature/Armature.h"
#include "kiln/armature/ArmatureDataManager.h"
#include "kiln/base/Random.h"
#include "kiln/director/Director.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/platform/UserDefault.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

const char* const kArmatureFile = "model1/model1.ExportJson";
const char* const kSheetImages[] = {"model1/model10.png", "model1/model11.png"};
const char* const kSheetPlists[] = {"model1/model10.plist", "model1/model11.plist"};
// Written as a full path because sentence() is a free function and cannot use the scene's
// localPath. sentence(3) gives content/animation/sentence3.png.
const char* const kSentences = "content/animation/sentence";
// The character holds this frame of "5" while the phone is on.
constexpr int kHoldFrame = 176;
// In startChat the messages 0 and 5 are sent and 1 to 4 are received, so a new count also needs
// new chat pictures and voices.
constexpr int kMessageCount = 6;

std::string sentence(int n) { return kSentences + std::to_string(n) + ".png"; }

Vec2 visibleCentre() { return Vec2(visibleSize.width / 2, visibleSize.height / 2); }

// Either line's first screen.
void openLine(int pack)
{
    // Only 0 means the classic line; each other number opens caramel, so a third pack would need a
    // case of its own here.
    if (pack == 0)
        SceneManager::replaceTheScene<ClassicChooseScene>(true, -1);
    else
        SceneManager::replaceTheScene<CaramelMeltSugarScene>(true, -1);
}

}  // namespace

Scene* AnimationScene::scene() { return ScreenFactory::scene<AnimationScene>(); }

AnimationScene* AnimationScene::create() { return ScreenFactory::create<AnimationScene>(); }

// The key comes from the class, not from the object. Registration in _initData and cleaning in the
// destructor must use the same one, or the resources are not found again.
const char* AnimationScene::memoryKey() { return typeid(AnimationScene).name(); }

// Gives up what _initData registered under this key: the armature file and both sheet images.
AnimationScene::~AnimationScene() { MemoryManager::getInstance()->clean(memoryKey()); }

void AnimationScene::_initData()
{
    setExPath("content/animation/");
    ArmatureDataManager* armatures = ArmatureDataManager::getInstance();
    // The one armature file is added with each of its two sheets, so the bound has to match the
    // length of both arrays.
    for (int i = 0; i < 2; ++i)
        armatures->addArmatureFileInfo(kSheetImages[i], kSheetPlists[i], kArmatureFile);
    MemoryManager* memory = MemoryManager::getInstance();
    // Registered once, outside the loop, since both sheets belong to the same armature file.
    memory->addArmaturePath(kArmatureFile, memoryKey());
    for (const char* image : kSheetImages)
        memory->addTexturePath(image, memoryKey());
}

bool AnimationScene::init()
{
    if (!ExtensionScene::init())
        return false;
    // Has to come before Armature::create, which looks up "model1" in the data loaded here, and
    // before the first localPath call.
    _initData();

    backgroundSprite = Sprite::create(localPath("animation1_bg.jpg"));
    backgroundSprite->setPosition(visibleCentre());
    addChildToBGLayer(backgroundSprite);

    // A missing figure does not stop the story: the movements are skipped, and runEnding goes
    // straight to the chooser.
    armature = Armature::create("model1");
    if (armature) {
        BWVisibleRect::setPositionAdapted(armature, 320, 240, BorderType::CENTER, BorderType::BOTTOM);
        addChildToContentLayer(armature);
        // This movement repeats while the story opens; at 3 s playOnce stops it and starts "3".
        armature->getAnimation()->play("2", -1, 1);
        armature->setScale(1.5f);
        if (Bone* table = armature->getBone("table")) {
            // Cancels the figure's scale of 1.5 for the table alone: 0.66 x 1.5 = 0.99, so the
            // table keeps about its drawn size.
            table->setScale(0.66f);
            table->changeDisplayWithIndex(0, true);
        }
    }

    DialogCloud* firstCloud = DialogCloud::create();
    BWVisibleRect::setPositionAdapted(firstCloud, 240, 540, BorderType::CENTER, BorderType::CENTER);
    addChildToUILayer(firstCloud);
    DialogCloud* secondCloud = DialogCloud::create();
    BWVisibleRect::setPositionAdapted(secondCloud, 500, 520, BorderType::CENTER, BorderType::CENTER);
    addChildToUILayer(secondCloud);

    Phone* phone = Phone::create();
    phone->setPosition(visibleCentre());
    // Made now so that its pointer can be handed through the story, but hidden until flyInPhone
    // swaps it for the flying picture at 17.65 s.
    phone->setVisible(false);
    addChildToUILayer(phone);

    if (uiLayoutLayer) {
        uiLayoutLayer->showNormalLayout(true);
        // The skip button appears only if an earlier visit got as far as runEnding, which sets
        // this key; on the first visit the default false keeps it away.
        if (UserDefault::getInstance()->getBoolForKey(kSeenKey, false))
            uiLayoutLayer->showNextLayout(true, true);
    }

    // Started after all three nodes have been added, since the steps capture them and use them
    // seconds later.
    runStory(firstCloud, secondCloud, phone);
    AudioHelp::getInstance()->playBackGroundMusic("music_home.mp3");
    return true;
}

void AnimationScene::onEnter() { ExtensionScene::onEnter(); }

void AnimationScene::runStory(DialogCloud* firstCloud, DialogCloud* secondCloud, Phone* phone)
{
    Armature* figure = armature;
    // The figure is captured by value and playOnce is copied into each step that uses it, because
    // the steps run long after this method has returned. The last argument of play is 0 here, for
    // a single run, where init passes 1.
    auto playOnce = [figure](const char* movement) {
        if (!figure)
            return;
        figure->getAnimation()->stop();
        figure->getAnimation()->play(movement, -1, 0);
    };
    AudioHelp* audio = AudioHelp::getInstance();

    // The calls take no time of their own, so the times noted at the right are sums of the delays:
    // 1 + 1 + 1 + 2 = 5 s for the second voice. A change to one delay shifts every later step, the
    // phone and the ending included, but the voices keep their length and may then overlap.
    runAction(Sequence::create(
        DelayTime::create(1.0f), CallFunc::create([firstCloud] { firstCloud->showDialog(0, false); }),  // 1 s
        DelayTime::create(1.0f), CallFunc::create([firstCloud, audio] {  // 2 s
            audio->playEffect("vo_animation0.mp3");
            firstCloud->showText(0.1f, {sentence(0), sentence(1), sentence(2)});
        }),
        DelayTime::create(1.0f), CallFunc::create([firstCloud, playOnce] {  // 3 s
            // The cloud sinks from 3 s to 4 s, well before it is removed at 9 s.
            firstCloud->runAction(MoveBy::create(1.0f, Vec2(0, -100)));
            playOnce("3");
        }),
        DelayTime::create(2.0f), CallFunc::create([audio] { audio->playEffect("vo_animation1.mp3"); }),  // 5 s
        DelayTime::create(4.0f), CallFunc::create([this, firstCloud, playOnce] {  // 9 s
            playOnce("4");
            // The last use of the first cloud; a later step that touched it would hold a pointer
            // to a removed node.
            firstCloud->removeFromParent();
            Sprite* idea = Sprite::create(localPath("image1.png"));
            BWVisibleRect::setPositionAdapted(idea, 520, 780, BorderType::CENTER, BorderType::CENTER);
            idea->setScale(0.2f);
            idea->setOpacity(0);
            addChildToUILayer(idea);
            // Lasts 0.3 + 0.5 + 0.5 = 1.3 s, so the picture goes at 10.3 s, shortly after the
            // second cloud has opened at 10 s.
            idea->runAction(Sequence::create(FadeIn::create(0.3f),
                                             EaseElasticOut::create(ScaleTo::create(0.5f, 1.0f), 1.0f),
                                             DelayTime::create(0.5f), RemoveSelf::create()));
        }),
        DelayTime::create(1.0f), CallFunc::create([secondCloud] {  // 10 s
            secondCloud->showDialog(1, true);
            secondCloud->showText(0.6f, {sentence(3)});
            secondCloud->showText(1.5f, {sentence(4)});
        }),
        DelayTime::create(0.5f),
        CallFunc::create([audio] { audio->playEffect("vo_animation2_invite_friends.mp3"); }),  // 10.5 s
        DelayTime::create(1.5f), CallFunc::create([figure] {  // 12 s
            if (!figure)
                return;
            figure->getAnimation()->play("5", -1, -1);
            // The movement must be chosen before a frame of it can be held. The figure stays on
            // this frame until runEnding plays "5" again.
            figure->getAnimation()->gotoAndPause(kHoldFrame);
        }),
        DelayTime::create(3.0f), CallFunc::create([this, secondCloud, phone] {  // 15 s
            secondCloud->removeFromParent();
            flyInPhone(phone);
        })));
}

// Starts at 15 s. The flight's two times, 1.0 and 0.65, give the landing at 16.65 s; half a second
// of rest and half a second of spinning then bring the swap at 17.65 s.
void AnimationScene::flyInPhone(Phone* phone)
{
    Sprite* picture = Sprite::create(localPath("sellphone.png"));
    addChildToUILayer(picture);
    BWVisibleRect::setPositionAdapted(picture, 340, 170, BorderType::CENTER, BorderType::CENTER);
    // Read after the placing, since the flight has to end at the position adapted to the screen.
    Vec2 target = picture->getPosition();
    // Lands at 16.65 s, then spins up and gives its place to the phone.
    ActionHelper::showBezier(
        picture, target, 3, 1.0f,
        [this, picture, phone] {
            picture->runAction(Sequence::create(
                DelayTime::create(0.5f),
                Spawn::create(RotateBy::create(0.5f, 720), ScaleTo::create(0.5f, 2.0f)),
                CallFunc::create([this, picture, phone] {
                    phone->setScale(0.3f);
                    // The position is taken from the picture while it still exists; two lines on,
                    // it is removed.
                    phone->setPosition(picture->getPosition());
                    phone->setVisible(true);
                    picture->removeFromParent();
                    runPhone(phone);
                })));
        },
        0.65f);
}

void AnimationScene::runPhone(Phone* phone)
{
    // The sequence runs on the phone, a direct child of the UI layer, so stopStory reaches it. The
    // last Spawn lasts as long as its longest part, the move of 1 s, which gives 34.15 + 1 = 35.15
    // s for the ending.
    phone->runAction(Sequence::create(
        Spawn::create(RotateBy::create(0.5f, 360), ScaleTo::create(0.5f, 1.0f), MoveTo::create(0.5f, visibleCentre())),
        DelayTime::create(1.0f), CallFunc::create([this, phone] { startChat(phone); }),  // 19.15 s
        DelayTime::create(15.0f),                                                         // 34.15 s: away
        Spawn::create(RotateBy::create(0.5f, 360), ScaleTo::create(0.5f, 0.2f),
                      MoveBy::create(1.0f, Vec2(visibleSize.width, 0))),
        CallFunc::create([this] { runEnding(); })));  // 35.15 s
}

void AnimationScene::startChat(Phone* phone)
{
    // The friends answer in turn, starting at a random one of the three.
    const int first = static_cast<int>(random::arc4random() % 3);
    AudioHelp* audio = AudioHelp::getInstance();
    for (int i = 0; i < kMessageCount; ++i) {
        // One message every two seconds: the delays run from 0 to 10 s, so the last comes at about
        // 29.15 s and its second voice at 31.15 s. That has to fit into the 15 s that runPhone
        // waits before the phone leaves.
        const float delay = 2.0f * i;
        if (i == 0) {
            phone->sendMessage(localPath("1.png"), localPath("chat1.png"), delay,
                               [audio] { audio->playEffect("vo_animation_text1.mp3"); });
        } else if (i == kMessageCount - 1) {
            phone->sendMessage(localPath("1.png"), localPath("chat6.png"), delay, [this, audio] {
                audio->playEffect("vo_animation_text6_1.mp3");
                // Runs on the scene, not on the phone, and is therefore stopped by stopAllActions
                // in stopStory.
                runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([audio] {
                                               audio->playEffect("vo_animation_text6_2.mp3");
                                           })));
            });
        } else {
            // Yields 2, 3 or 4; picture 1 is kept for the sent messages. With first = 2, the
            // messages 1 to 4 show the heads 2, 3, 4 and 2 again, so the first and the fourth
            // answer come from the same friend.
            const std::string head = localPath(std::to_string((first + i) % 3 + 2) + ".png");
            const std::string bubble = localPath("chat" + std::to_string(i + 1) + ".png");
            const std::string voice = "vo_animation_text" + std::to_string(i + 1) + ".mp3";
            // The voice name is captured by value because the callback runs after this turn of the
            // loop has ended.
            phone->receiveMessage(head, bubble, delay, [audio, voice] { audio->playEffect(voice); });
        }
    }
}

void AnimationScene::runEnding()
{
    // Seen once: later visits may skip. The store writes through at once.
    UserDefault::getInstance()->setBoolForKey(kSeenKey, true);
    AudioHelp::getInstance()->playEffect("vo_animation_finish.mp3");
    // The closing sequence would run on the figure. Without one, the chooser comes at once and the
    // stars are left out.
    if (!armature) {
        addChooser(true);
        return;
    }
    armature->getAnimation()->play("5", -1, -1);
    // The character's own sequence: a skip after this point leaves it
    // running, so its stars and chooser still come.
    armature->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(1.0f, 1.1f), MoveBy::create(1.0f, Vec2(0, 200))), DelayTime::create(2.0f),
        CallFunc::create([this] {  // 38.15 s
            AudioHelp::getInstance()->playEffect("all_star.mp3");
            if (ParticleSystemQuad* stars = ParticleSystemQuad::create("particle/finish.plist")) {
                stars->setPosition(visibleCentre());
                addChildToUILayer(stars);
            }
        }),
        DelayTime::create(1.0f), CallFunc::create([this] { addChooser(true); })));  // 39.15 s
}

// Used with true at the end of the story and with false by the next button. Returns null if the
// chooser cannot be made.
ChoosePackageLayer* AnimationScene::addChooser(bool storeChoice)
{
    ChoosePackageLayer* chooser = ChoosePackageLayer::create();
    if (!chooser)
        return nullptr;
    addChildToUILayer(chooser);
    // Keeps the chooser above the clouds, the phone and the stars, which are added to the same
    // layer without an order of their own.
    chooser->setLocalZOrder(1000);
    // The chooser has stored the pack already; the story's own callback
    // stores it once more before it switches.
    chooser->packCallback = [storeChoice](int pack) {
        // The flag is captured by value and the scene is not captured at all, so the callback
        // depends on neither the method nor the scene still being there.
        if (storeChoice)
            GameDataManager::getInstance()->packIndex = pack;
        openLine(pack);
    };
    return chooser;
}

// stopAllActions halts one node only, so the UI layer's children are stopped one by one. Actions
// deeper in the tree and those of the figure, which is in the content layer, go on.
void AnimationScene::stopStory()
{
    stopAllActions();
    for (Node* child : uiLayer->getChildren())
        child->stopAllActions();
    // A voice that has started does not depend on the actions and would otherwise talk on over the
    // chooser or the question.
    AudioHelp::getInstance()->stopAlleffect();
}

void AnimationScene::onButtonCallback(ui::Button* button)
{
    // A null button gets -1, which matches neither case below and so goes on to the base.
    const int tag = button ? button->getTag() : -1;
    if (tag == GameUILayoutLayer::kTagNext) {
        // Disabled first, so that a second tap does not put another chooser on top.
        button->setEnabled(false);
        stopStory();
        addChooser(false);
        return;
    }
    if (tag != GameUILayoutLayer::kTagHome) {
        ExtensionScene::onButtonCallback(button);
        return;
    }

    // Home: the story stops where it is and stays so unless the child
    // starts over.
    stopStory();
    button->setEnabled(false);
    if (Dialog* dialog = Dialog::showQuestion(Size(504, 360), "Do you want to start over with a new food?")) {
        dialog->positiveCallback = [this, button](void*) {
            // Taken off the key dispatch before the scenes change, so that a back press during the
            // switch does not arrive at this scene.
            KeypadDispatchCenter::getInstance()->removeDelegate(this);
            button->setEnabled(true);
            DecorateManager::getInstance()->reset();
            AudioHelp::getInstance()->resetEffect();
            // First the scenes above the root go, then the home screen takes the root's place, so
            // no old screen is left beneath it.
            SceneManager::popToRootScene();
            SceneManager::replaceTheScene<HomeScene>(true, -1);
        };
        dialog->negativeCallback = [button](void*) { button->setEnabled(true); };
    }
    button->setEnabled(true);
}

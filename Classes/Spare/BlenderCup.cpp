/*
 * Builds a blender jug from stacked pictures, fills it with juice and ice, and plays the crushing.
 * init makes the jug, initWithIndex the two juice layers, and addIces or addIce the cubes.
 * Crushing runs either by hand, one stage per crushIceManual call, or on crushIce's fixed
 * timeline; both use startWaves, kickIce, breakIce, meltIce and finishJuice. They share `ices`,
 * which holds whole cubes at first and then the pieces that replaced them, and hasJuice turns the
 * crushing calls away until initWithIndex has run.
 */
#include "Spare/BlenderCup.h"

#include <algorithm>
#include <initializer_list>
#include <new>

#include "Depends/Utils/AnimationHelp.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/PolygonHelp.h"
#include "Spare/LayoutPositions.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/FadeOut.h"
#include "kiln/action/Hide.h"
#include "kiln/action/JumpTo.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/action/RotateBy.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/base/Log.h"
#include "kiln/base/Random.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/grid/Liquid.h"
#include "kiln/grid/NodeGrid.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/physics/PhysicsBody.h"
#include "kiln/physics/PhysicsShape.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

const char* kLayout = "BlenderCupNode.csb";
const char* kFolder = "content/make/blender/";
const Size kWaveGrid(10, 10);

const PhysicsMaterial kCupMaterial(0.8f, 0, 0.8f);
const PhysicsMaterial kLidMaterial(0.1f, 0.5f, 0.5f);
const PhysicsMaterial kCubeMaterial(0.8f, 0.1f, 0.8f);
const PhysicsMaterial kPieceMaterial(0.1f, 0.5f, 0.5f);
constexpr float kPieceAddedMass = 20;

std::string picture(const std::string& name) { return kFolder + name; }

float largerSide(const Sprite* s) { return std::max(s->getContentSize().width, s->getContentSize().height); }
float smallerSide(const Sprite* s) { return std::min(s->getContentSize().width, s->getContentSize().height); }

PhysicsBody* iceBody(float radius, const PhysicsMaterial& material)
{
    // A picture that could not be loaded has no size: its circle is refused
    // and the body stays without a shape.
    return PhysicsBody::createCircle(radius, material);
}

// Mirrors its node's x-scale, then waits 0.3 s, for ever.
RepeatForever* mirroring(Node* node)
{
    return RepeatForever::create(Sequence::create(
        CallFunc::create([node]() { node->setScaleX(-node->getScaleX()); }), DelayTime::create(0.3f)));
}

}  // namespace

BlenderCup* BlenderCup::create(bool physics)
{
    auto* cup = new (std::nothrow) BlenderCup();
    if (cup && cup->init(physics)) {
        cup->autorelease();
        return cup;
    }
    delete cup;
    return nullptr;
}

bool BlenderCup::init(bool physics)
{
    if (!Layer::init())
        return false;
    // In init the flag decides whether the jug and the lid get bodies; the ice gets its own either
    // way.
    physicsEnabled = physics;
    LayoutPositions layout(kLayout);

    shadowSprite = Sprite::create(picture("blender_cup_shadow.png"));
    addChild(shadowSprite);
    shadowSprite->setPosition(layout.position("blender_cup_shadow"));

    // The back and the shadow share one point.
    cupBackSprite = Sprite::create(picture("blender_cup_down.png"));
    addChild(cupBackSprite);
    cupBackSprite->setPosition(layout.position("blender_cup_shadow"));

    cupFrontSprite = Sprite::create(picture("blender_cup_on.png"));
    // Drawing order in the jug: back and clip at 0, a flying cube at 8, the lid at 9, the front at
    // 10 and the water picture at 11.
    addChild(cupFrontSprite, 10);
    cupFrontSprite->setPosition(layout.position("blender_cup_on"));
    if (physics) {
        PhysicsBody* body = PhysicsBody::create();
        body->setDynamic(false);
        const Size& size = cupFrontSprite->getContentSize();
        PolygonHelp::getInstance()->addShapesWithFile("blender_cup", body, -size.width / 2, -size.height / 2);
        if (PhysicsShape* first = body->getFirstShape())
            first->setMaterial(kCupMaterial);
        else
            log("BlenderCup: no \"blender_cup\" polygons loaded, the jug has no walls");
        cupFrontSprite->setPhysicsBody(body);
    }

    waterClip = ClippingNode::create(Sprite::create(picture("blender_cup_mask.png")));
    waterClip->setAlphaThreshold(0.5f);
    addChild(waterClip);
    waterClip->setPosition(layout.position("blender_cup_mask"));

    cupWaterSprite = Sprite::create(picture("blender_cup_water.png"));
    addChild(cupWaterSprite, 11);
    cupWaterSprite->setPosition(layout.position("blender_cup_water"));

    lidSprite = Sprite::create(picture("blender1_lid.png"));
    addChild(lidSprite, 9);
    lidSprite->setScale(layout.scaleX("blender_lid"));
    lidSprite->setPosition(layout.position("blender_lid"));
    if (physics) {
        PhysicsBody* body = PhysicsBody::createBox(lidSprite->getContentSize(), kLidMaterial);
        body->setDynamic(false);
        lidSprite->setPhysicsBody(body);
    }

    iceLayer = Node::create();
    waterClip->addChild(iceLayer, 1);
    iceLayer->setPosition(Vec2::ZERO);

    setContentSize(cupFrontSprite->getContentSize());
    return true;
}

// Adds the layers for a juice counted from 0, so 0 loads "1.png". The crushing calls need this
// first, whereas ice can be added without it. A second call adds another pair and leaves the old
// one in the clip.
void BlenderCup::initWithIndex(int juiceNumber)
{
    LayoutPositions layout(kLayout);

    waterBackGrid = NodeGrid::create();
    waterClip->addChild(waterBackGrid, 0);
    waterBackGrid->setPosition(Vec2::ZERO);
    waterFrontGrid = NodeGrid::create();
    waterClip->addChild(waterFrontGrid, 2);
    waterFrontGrid->setPosition(Vec2::ZERO);

    const std::string number = std::to_string(juiceNumber + 1) + ".png";
    waterBackSprite = Sprite::create(picture("cup_juice_down/" + number));
    waterBackGrid->addChild(waterBackSprite);
    // With the anchor on the bottom edge, meltIce's stretch to 1.1 raises the surface and leaves
    // the floor in place.
    waterBackSprite->setAnchorPoint(Vec2(0.5f, 0));
    // The layout's juice stands in the mask's own space, measured from its
    // lower-left corner; the layers stand on their bottom edge.
    Vec2 base = layout.position("blender_cup_mask/juice") - waterClip->getStencil()->getAnchorPointInPoints() -
                Vec2(0, waterBackSprite->getContentSize().height / 2);
    // For a juice at (150, 120), a stencil anchor of (150, 200) and a layer 200 high, base is (0,
    // 120 - 200 - 100) = (0, -180).
    waterBackSprite->setPosition(base);

    waterFrontSprite = Sprite::create(picture("cup_juice_on/" + number));
    waterFrontGrid->addChild(waterFrontSprite);
    waterFrontSprite->setAnchorPoint(Vec2(0.5f, 0));
    waterFrontSprite->setPosition(base);

    waterIndex = juiceNumber;
    waterBasePosition = base;
    waterLevel = waterBackSprite->getContentSize().height;
}

void BlenderCup::showShadow(bool visible)
{
    if (shadowSprite)
        shadowSprite->setVisible(visible);
}

// The two animated moves cancel each other, so an animated show belongs after an animated hide. A
// plain hide leaves the lid in its place, and a plain show is enough to bring it back.
void BlenderCup::showLid(bool show, bool animated)
{
    if (!lidSprite)
        return;
    if (show) {
        lidSprite->setVisible(true);
        if (animated)
            lidSprite->runAction(MoveBy::create(1.0f, Vec2(-300, -1000)));
    } else if (animated) {
        lidSprite->runAction(Sequence::create(MoveBy::create(1.0f, Vec2(300, 1000)), Hide::create()));
    } else {
        lidSprite->setVisible(false);
    }
}

std::string BlenderCup::cubePicture() const { return "content/make/ice/" + std::to_string(iceIndex + 1) + ".png"; }

Vec3 BlenderCup::drawAngles() const
{
    // Each angle is one of -40, -20, 0 and 20: a remainder of 3 gives 60 - 40 = 20. The cast to
    // float comes before the subtraction, so the unsigned draw cannot wrap below zero.
    float x = static_cast<float>(random::arc4random() % 4) * 20 - 40;
    float y = static_cast<float>(random::arc4random() % 4) * 20 - 40;
    float z = static_cast<float>(random::arc4random() % 4) * 20 - 40;
    return Vec3(x, y, z);
}

std::vector<Sprite*> BlenderCup::getIces() const
{
    std::vector<Sprite*> out;
    // Plain pointers without a hold on the sprites; breakIce swaps the list, so ask again after
    // it.
    for (const RefPtr<Sprite>& ice : ices)
        out.push_back(ice.get());
    return out;
}

void BlenderCup::addIces(int iceNumber, int count)
{
    iceIndex = iceNumber;
    for (int i = 0; i < count; ++i) {
        Sprite* cube = Sprite::create(cubePicture());
        ices.emplace_back(cube);
        cube->setVisible(false);
        iceLayer->addChild(cube);
        Vec3 angles = drawAngles();
        cube->setScale(0.7f);
        cube->setPosition(-100, -50);
        cube->setRotation3D(angles);
        // The radius comes from the unscaled picture: 100 by 80 gives 20 here and 16 in addIce,
        // which takes the smaller side.
        cube->setPhysicsBody(iceBody(0.2f * largerSide(cube), kCubeMaterial));
        cube->setVisible(true);
    }
}

void BlenderCup::addIce(int iceNumber, const Vec2& worldPoint)
{
    iceIndex = iceNumber;
    Sprite* flying = Sprite::create(cubePicture());
    // Flies as a child of the jug itself, since inside the clip the mask would cut it off on its
    // way in; z-order 8 keeps it behind the lid and the front.
    addChild(flying, 8);
    flying->setPosition(convertToNodeSpace(worldPoint));
    flying->setScale(0.7f);

    Sprite* cube = Sprite::createWithTexture(flying->getTexture());
    // Listed at once but without a body until the landing, so kickIce has to test for one.
    ices.emplace_back(cube);
    cube->setVisible(false);
    iceLayer->addChild(cube);
    cube->setScale(0.7f);
    Vec3 angles = drawAngles();

    Vec2 landing(0, cupBackSprite->getContentSize().height * 0.3f);
    flying->runAction(Sequence::create(
        JumpTo::create(0.5f, landing, 30, 1), CallFunc::create([flying, cube, angles]() {
            // The flying sprite runs this, so it is alive; the cube is held
            // by the jug's list.
            cube->setPhysicsBody(iceBody(0.2f * smallerSide(cube), kCubeMaterial));
            cube->setPosition(flying->getPosition());
            cube->setVisible(true);
            cube->runAction(RotateBy::create(1.0f, angles));
            // Comes last, because removal may free the sprite whose action is running this.
            flying->removeFromParent();
        })));
}

bool BlenderCup::hasJuice(const char* operation) const
{
    if (waterBackSprite && waterFrontSprite)
        return true;
    log("BlenderCup::%s before initWithIndex: nothing to do", operation);
    return false;
}

void BlenderCup::startWaves()
{
    waterBackGrid->runAction(RepeatForever::create(Liquid::create(1.0f, kWaveGrid, 5, 13)));
    waterFrontGrid->runAction(RepeatForever::create(Liquid::create(1.0f, kWaveGrid, 5, 10)));
    waterBackSprite->runAction(mirroring(waterBackSprite));
    waterFrontSprite->runAction(mirroring(waterFrontSprite));
}

void BlenderCup::kickIce()
{
    for (const RefPtr<Sprite>& ice : ices) {
        // The cast to int keeps 5 * 0 - 10 from wrapping as unsigned. x is one of -10000, -5000, 0
        // and 5000, y runs from 20000 to 36000 in steps of 4000, so the kick always goes upwards:
        // draws of 1 and 3 give (-5000, 32000).
        float x = static_cast<float>(5 * static_cast<int>(random::arc4random() % 4) - 10) * 1000;
        float y = static_cast<float>(4 * static_cast<int>(random::arc4random() % 5) + 20) * 1000;
        if (PhysicsBody* body = ice->getPhysicsBody())
            body->applyImpulse(Vec2(x, y));
    }
}

Sprite* BlenderCup::addPiece(const std::string& name, const Vec2& position, int tag)
{
    Sprite* piece = Sprite::create(name);
    iceLayer->addChild(piece);
    piece->setPosition(position);
    piece->setTag(tag);
    piece->setScale(0.8f);
    PhysicsBody* body = iceBody(0.2f * smallerSide(piece), kPieceMaterial);
    body->addMass(kPieceAddedMass);
    piece->setPhysicsBody(body);
    return piece;
}

// Replaces each entry of `ices` by two pieces at the same place, so n cubes become 2n halves and
// then 4n quarters. Stage 2 builds on the tags 0 and 1 that stage 1 gave the halves and so must
// follow it: the half tagged 1 becomes quarters 3 and 4.
void BlenderCup::breakIce(int stage)
{
    // iceIndex belongs to the latest addIces or addIce call, so after mixed additions all cubes
    // break into pieces of that kind.
    const std::string folder = "content/make/ice/" + std::to_string(iceIndex + 1) + "/";
    std::vector<RefPtr<Sprite>> pieces;
    for (const RefPtr<Sprite>& ice : ices) {
        for (int k = 0; k < 2; ++k) {
            // Halves "2_1" and "2_2"; a half tagged t gives quarters 2t + 1
            // and 2t + 2.
            int number = stage == 1 ? k + 1 : 2 * ice->getTag() + 1 + k;
            std::string name = folder + (stage == 1 ? "2_" : "3_") + std::to_string(number) + ".png";
            pieces.emplace_back(addPiece(name, ice->getPosition(), k));
        }
        ice->setVisible(false);
    }
    // Swapped after the loop, which walks the old list until here.
    ices = pieces;
}

// Shrinks and fades the ice over 2.5 s while the juice rises within 1 s. With thenFinish set, the
// end hangs on the front layer alone so that it runs once; crushIce passes false because its own
// timeline calls finishJuice.
void BlenderCup::meltIce(bool thenFinish)
{
    Node* layer = iceLayer;
    for (const RefPtr<Sprite>& ice : ices) {
        Sprite* piece = ice.get();
        // Stopping the layer's actions ends crushIce's kick loop, which would otherwise go on
        // after the ice has gone; the first piece to finish does it.
        piece->runAction(Sequence::create(ScaleTo::create(2.0f, 0.2f), FadeOut::create(0.5f),
                                          CallFunc::create([layer, piece]() {
                                              // The piece runs this inside the layer.
                                              layer->stopAllActions();
                                              piece->setVisible(false);
                                          })));
    }
    waterBackSprite->runAction(ScaleTo::create(1.0f, 1.0f, 1.1f));
    if (!thenFinish) {
        waterFrontSprite->runAction(ScaleTo::create(1.0f, 1.0f, 1.1f));
        return;
    }
    waterFrontSprite->runAction(Sequence::create(ScaleTo::create(1.0f, 1.0f, 1.1f), CallFunc::create([this]() {
                                                     // The front layer lives inside the jug.
                                                     finishJuice();
                                                     if (crushEndCallback)
                                                         crushEndCallback();
                                                 })));
}

void BlenderCup::finishJuice()
{
    ParticleSystemQuad* crushed = ParticleSystemQuad::create("particle/crush_ice.plist");
    waterClip->addChild(crushed, 1);
    crushed->setPosition(Vec2::ZERO);
    // Undoes meltIce's stretch, and with it a mirrored x-scale, before the level is set.
    waterBackSprite->setScale(1.0f);
    waterFrontSprite->setScale(1.0f);
    setWaterPercent(90);
    const std::string prefix = picture("juice_animation/") + std::to_string(waterIndex + 1) + "_";
    waterBackSprite->runAction(AnimationHelp::createAnimate(prefix, 1, 3, false, true, 1.0f, 1));
    waterFrontSprite->runAction(AnimationHelp::createAnimate(prefix, 1, 3, false, true, 1.0f, 1));
    // 150 of 255 is about 59 percent, so the back layer and the crushed ice show through the
    // front.
    waterFrontSprite->setOpacity(150);
}

void BlenderCup::crushIceManual(int stage)
{
    if (!hasJuice("crushIceManual"))
        return;
    // Started ahead of the stage test, because resumeCrushIceManual may come back with the stage
    // unchanged after pauceCrushIceManual has stopped the sound.
    AudioHelp::getInstance()->playLoopEffect("handeled_ice_crusher.mp3");
    if (stage == crushStage)
        return;
    crushStage = stage;
    switch (stage) {
    case 0:
        if (crushStartCallback)
            crushStartCallback();
        startWaves();
        kickIce();
        break;
    case 1:
    case 2:
        breakIce(stage);
        break;
    case 3:
        meltIce(true);
        break;
    default:
        break;
    }
}

// Holding the front layer also holds back the finish that meltIce put on it. crushIce's timeline
// runs on the jug itself, which is not among these nodes, and goes on.
void BlenderCup::pauceCrushIceManual(int)
{
    if (!hasJuice("pauceCrushIceManual"))
        return;
    // Not the pieces themselves: their shrinking and their bodies go on.
    for (Node* node : std::initializer_list<Node*>{waterBackGrid, waterFrontGrid, waterBackSprite,
                                                   waterFrontSprite, iceLayer})
        node->pause();
    AudioHelp::getInstance()->stopLoopEffect();
}

void BlenderCup::resumeCrushIceManual(int stage)
{
    if (!hasJuice("resumeCrushIceManual"))
        return;
    for (Node* node : std::initializer_list<Node*>{waterBackGrid, waterFrontGrid, waterBackSprite,
                                                   waterFrontSprite, iceLayer})
        node->resume();
    crushIceManual(stage);
}

// Waves and kicks start at 0 s, halves come at 2 s, quarters at 4 s, melting at 6 s, finishJuice
// at 7 s and the end callback at 8 s. The pieces fade until 8.5 s, so the callback comes before
// the last of them is gone.
void BlenderCup::crushIce()
{
    if (!hasJuice("crushIce"))
        return;
    if (crushStartCallback)
        crushStartCallback();
    AudioHelp::getInstance()->playLoopEffect("automatic_ice_crusher.mp3");
    startWaves();
    iceLayer->runAction(RepeatForever::create(
        Sequence::create(CallFunc::create([this]() { kickIce(); }), DelayTime::create(0.5f))));
    runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([this]() { breakIce(1); }),
                               DelayTime::create(2.0f), CallFunc::create([this]() { breakIce(2); }),
                               DelayTime::create(2.0f), CallFunc::create([this]() { meltIce(false); }),
                               DelayTime::create(1.0f), CallFunc::create([this]() { finishJuice(); }),
                               DelayTime::create(1.0f), CallFunc::create([this]() {
                                   if (crushEndCallback)
                                       crushEndCallback();
                               })));
}

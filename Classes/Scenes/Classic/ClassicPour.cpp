/*
 * Turns an ingredient number and a food kind into a filled-in pour, and that pour into the actions
 * that play it. Three small builders each set the fields of one motion and leave the rest at the
 * struct's defaults; `of` picks a builder and then adjusts what differs for that ingredient.
 * `buildSteps` only reads the finished pour and places the caller's four callbacks between the
 * moves. It never calls `playSound`, so the sound is left to the caller.
 */
#include "Scenes/Classic/ClassicPour.h"

#include "Depends/Utils/AudioHelp.h"
#include "GameDefine.h"
#include "Unit/CircleMove.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/JumpBy.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/MoveTo.h"
#include "kiln/action/RotateTo.h"
#include "kiln/base/Log.h"

using namespace kiln;

namespace {

ClassicPour circle(Vec2 a, ClassicPour::Sound sound, const char* particle, Vec2 centre, float radius, float turn)
{
    ClassicPour p;
    p.approach = a;
    p.sound = sound;
    p.particle = particle;
    p.motion = ClassicPour::Motion::Circle;
    p.centre = centre;
    p.endRadius = radius;
    p.turn = turn;
    return p;
}

ClassicPour move(Vec2 a, ClassicPour::Sound sound, const char* particle, Vec2 by, float time)
{
    ClassicPour p;
    p.approach = a;
    p.sound = sound;
    p.particle = particle;
    p.motion = ClassicPour::Motion::Move;
    p.by = by;
    p.motionTime = time;
    return p;
}

// Leaves `sound` at Effect, so `playSound` stays silent unless the caller also sets `soundFile`.
ClassicPour jump(Vec2 a, const char* particle)
{
    ClassicPour p;
    p.approach = a;
    p.particle = particle;
    p.motion = ClassicPour::Motion::Jump;
    p.settle = true;
    return p;
}

// The flavour particles' pictures of foodType 1 to 4.
std::vector<std::string> flavourTextures(int kind)
{
    // Indexed by `kind - 1`, so `kind` must be 1 to 4; `of` checks this before it calls. Kind 2
    // gives bowl_mint1.png, bowl_mint2.png and bowl_mint3.png.
    static const char* const prefixes[] = {"bowl_chocolate", "bowl_mint", "bowl_strawberry",
                                           "bowl_chocolate_chips"};
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        // Strawberry and the chips have two pictures: 1, 2, 1.
        const int number = kind >= 3 ? i % 2 + 1 : i + 1;
        names.push_back(std::string(prefixes[kind - 1]) + std::to_string(number) + ".png");
    }
    return names;
}

}  // namespace

ClassicPour ClassicPour::of(int index, int kind)
{
    using S = Sound;
    ClassicPour p;
    switch (index) {
    case 0:
        p = circle(Vec2(100, 100), S::PourMilk, "particle/water.plist", Vec2(90, 150), 40, 360);
        break;
    case 1:
        p = move(Vec2(100, 150), S::PourPowder, "particle/pour_flour.plist", Vec2(100, 200), 2.0f);
        p.foodPour = true;
        break;
    case 2:
        p = jump(Vec2(60, 60), "particle/pour_sugar.plist");
        p.soundFile = "add_salt.mp3";
        p.foodPour = true;
        break;
    case 3:
        p = circle(Vec2(60, 60), S::PourPowder, "particle/pour_sugar.plist", Vec2(80, 150), 60, 180);
        p.foodPour = true;
        break;
    case 4:
        p = move(Vec2(150, 200), S::PourPowder, "particle/pour_sugar.plist", Vec2(80, 100), 2.0f);
        p.textures = {"brown_sugar_particle.png"};
        p.hasLid = true;
        break;
    case 5:
        // Kind 0 hops and loses a lid, while the other kinds slide their food out; only kinds 1 to
        // 4 replace the particle pictures. Another kind is logged and still pours, with the
        // particle file's own picture.
        if (kind == 0) {
            p = jump(Vec2(50, 100), "particle/pour_vanilla.plist");
            p.soundFile = "drop_vanilla.mp3";
            p.hasLid = true;
        } else {
            p = move(Vec2(100, 100), S::Effect, "particle/pour_vanilla.plist", Vec2(80, 100), 1.0f);
            p.soundFile = "add_buter.mp3";
            p.foodPour = true;
            if (kind >= 1 && kind <= 4)
                p.textures = flavourTextures(kind);
            else
                log("===no flavour pour for foodType %d", kind);
        }
        break;
    case 6:
        p = move(Vec2(60, 60), S::Effect, "particle/pour_butter.plist", Vec2(80, 100), 1.0f);
        p.tip = -60.0f;
        p.soundFile = "add_buter.mp3";
        p.foodPour = true;
        p.settle = true;
        break;
    // The egg (7) would land here too: it gets a default pour without particles or movement, but
    // still its picture offset below.
    default:
        log("===no pour for ingredient %d", index);
        break;
    }
    // Must follow the switch: the cases assign the whole of `p`, which would wipe an offset set
    // earlier.
    p.pictureOffset = pictureOffsetOf(index, kind);
    return p;
}

Vec2 ClassicPour::pictureOffsetOf(int index, int kind)
{
    switch (index) {
    case 2: return Vec2(-50, -30);
    case 3: return Vec2(50, 0);
    case 4: return Vec2(40, 40);
    case 5: return kind == 0 ? Vec2(-50, -50) : Vec2::ZERO;
    case 7: return Vec2(30, -60);
    default: return Vec2::ZERO;
    }
}

// `soundFile` counts only for Effect; the two pour sounds ignore it.
void ClassicPour::playSound() const
{
    AudioHelp* audio = AudioHelp::getInstance();
    switch (sound) {
    case Sound::PourMilk: audio->playPourMilkEffect(); break;
    case Sound::PourPowder: audio->playPourPowderEffect(); break;
    case Sound::Effect:
        if (!soundFile.empty())
            audio->playEffect(soundFile);
        break;
    }
}

std::vector<FiniteTimeAction*> ClassicPour::buildSteps(const Vec2& b, const std::function<void()>& started,
                                                       const std::function<void()>& stopped,
                                                       const std::function<void()>& out,
                                                       const std::function<void()>& counted) const
{
    std::vector<FiniteTimeAction*> steps;
    steps.push_back(MoveTo::create(0.5f, b + approach));
    steps.push_back(RotateTo::create(0.5f, tip));
    steps.push_back(CallFunc::create(started));
    // Circle is placed from the bowl, but Move starts where the approach ended: flour goes from B
    // + (100, 150) to B + (200, 350). Jump hops three times, 50 high, and comes down where it
    // began.
    switch (motion) {
    case Motion::Circle: steps.push_back(CircleMove::create(motionTime, b + centre, endRadius, turn)); break;
    case Motion::Move: steps.push_back(MoveBy::create(motionTime, by)); break;
    case Motion::Jump: steps.push_back(JumpBy::create(motionTime, Vec2::ZERO, 50, 3)); break;
    }
    // Comes before `stopped`, so the ingredient still counts as pouring while it slides to this
    // point.
    if (settle)
        steps.push_back(MoveTo::create(0.5f, b + Vec2(100, 100)));
    steps.push_back(CallFunc::create(stopped));
    steps.push_back(RotateTo::create(1.0f, 0));
    steps.push_back(CallFunc::create(out));
    // Relative, so the container travels a full visible width from wherever its motion ended, and
    // `counted` runs only after that.
    steps.push_back(MoveBy::create(1.0f, Vec2(visibleSize.width, 0)));
    steps.push_back(CallFunc::create(counted));
    return steps;
}

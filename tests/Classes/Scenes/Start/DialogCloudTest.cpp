/*
 * Checks the story's speech cloud: two puffs and a big cloud that pop in one after another, and
 * the sentence pictures shown on top. showDialog has to come first, since the sentences are placed
 * relative to the big cloud it makes. Each showText call schedules the removal of the old
 * sentences and the appearance of the new ones, while textSprites already lists the new ones. The
 * tests therefore look both at that list and at the cloud's children as the fixture's clock moves
 * on.
 */
#include "Scenes/Start/DialogCloud.h"

#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using kiln::Sprite;
using kiln::Vec2;

namespace {

const std::string kSentence = "content/animation/sentence";

std::string sentence(int n) { return kSentence + std::to_string(n) + ".png"; }

// True only if the sprite holds the very texture object the cache returns for that path.
bool shows(const Sprite* sprite, const std::string& picture)
{
    return sprite->getTexture() == kiln::TextureCache::getInstance()->addImage(picture);
}

}  // namespace

// A running scene holding one cloud; the clock starts when it enters.
class DialogCloudTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        kiln::Scene* scene = kiln::Scene::create();
        cloud = DialogCloud::create();
        ASSERT_NE(cloud, nullptr);
        cloud->setPosition(240, 540);
        scene->addChild(cloud);
        runScene(scene);
    }

    // t counts from the scene's start, so calls must come in rising order; only the difference to
    // the last call is run.
    void runTo(float t)
    {
        runFor(t - _now);
        _now = t;
    }

    // Added to the scene in SetUp, which keeps it alive; the tests do not release it.
    DialogCloud* cloud = nullptr;

private:
    float _now = 0;
};

TEST_F(DialogCloudTest, PiecesSitBySideFlagAndShowTheCloudsPictures)
{
    struct Case {
        int index;
        bool side;
        Vec2 secondPuff;
        Vec2 cloud;
    };
    const Case cases[] = {
        {0, false, Vec2(15, 50), Vec2(-46, 200)},
        {1, true, Vec2(-50, 40), Vec2(-80, 200)},
    };
    // Uses fresh clouds outside any scene: pictures and places must be right as soon as showDialog
    // returns, before a single frame has run.
    for (const Case& c : cases) {
        DialogCloud* piece = DialogCloud::create();
        clearLog();
        piece->showDialog(c.index, c.side);
        EXPECT_EQ(countLogged("missing action"), 0) << "the pop-ins are well formed";
        // The files are numbered from 1 while the index starts at 0, so index 0 uses dialogue1.
        // Both puffs share picture _0 and the big cloud has _1.
        const std::string folder = "content/animation/dialogue" + std::to_string(c.index + 1);
        // Asserted, because the three lines below index into the children.
        ASSERT_EQ(piece->getChildrenCount(), 3u);
        EXPECT_EQ(piece->getChildren()[0], piece->firstPuff);
        EXPECT_EQ(piece->getChildren()[1], piece->secondPuff);
        EXPECT_EQ(piece->getChildren()[2], piece->cloudSprite);
        EXPECT_EQ(piece->firstPuff->getPosition(), Vec2::ZERO);
        EXPECT_EQ(piece->secondPuff->getPosition(), c.secondPuff);
        EXPECT_EQ(piece->cloudSprite->getPosition(), c.cloud);
        EXPECT_TRUE(shows(piece->firstPuff, folder + "_0.png"));
        EXPECT_TRUE(shows(piece->secondPuff, folder + "_0.png"));
        EXPECT_TRUE(shows(piece->cloudSprite, folder + "_1.png"));
    }
}

TEST_F(DialogCloudTest, PiecesPopInOneAfterAnotherAndAreCompleteAfter108)
{
    cloud->showDialog(0, false);
    Sprite* pieces[] = {cloud->firstPuff, cloud->secondPuff, cloud->cloudSprite};
    for (Sprite* piece : pieces) {
        EXPECT_FLOAT_EQ(piece->getScaleX(), 0.2f);
        EXPECT_EQ(piece->getOpacity(), 0);
    }
    // Each piece waits 0, 0.2 or 0.4 s, fades in for 0.1 s, then wobbles.
    struct Step {
        float t;
        bool fading[3];  // opacity above 0
    };
    // Each row lies 0.05 s after one piece has started, in the middle of its fade, and before the
    // next piece starts.
    const Step steps[] = {
        {0.05f, {true, false, false}},
        {0.25f, {true, true, false}},
        {0.45f, {true, true, true}},
    };
    for (const Step& step : steps) {
        runTo(step.t);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(pieces[k]->getOpacity() > 0, step.fading[k]) << step.t << " piece " << k;
    }
    // The last piece waits 0.4 s, fades for 0.1 s and then wobbles until 1.08 s, so at 1.0 it has
    // not yet reached its resting scale and at 1.12 it has.
    runTo(1.0f);
    EXPECT_NE(cloud->cloudSprite->getScaleX(), 0.99f);
    runTo(1.12f);
    for (Sprite* piece : pieces) {
        EXPECT_EQ(piece->getOpacity(), 255);
        EXPECT_FLOAT_EQ(piece->getScaleX(), 0.99f);
        EXPECT_FLOAT_EQ(piece->getScaleY(), 1.0f);
    }
}

// The story's second cloud: sentence 3 from 0.6 s to 1.5 s, sentence 4 from
// 1.5 s on.
TEST_F(DialogCloudTest, NewSentencesReplaceTheOldOnesWhenTheyAppear)
{
    cloud->showDialog(1, true);
    cloud->showText(0.6f, {sentence(3)});
    Sprite* first = cloud->textSprites.at(0);
    // The cloud drops this sprite at 1.5 s; the extra reference keeps it valid for the checks
    // after that.
    first->retain();
    cloud->showText(1.5f, {sentence(4)});
    // The list already holds just the new sentence, although the old one stays on the cloud until
    // the new one appears.
    ASSERT_EQ(cloud->textSprites.size(), 1u);
    Sprite* second = cloud->textSprites[0];
    EXPECT_EQ(second->getPosition(), cloud->cloudSprite->getPosition());
    EXPECT_EQ(second->getLocalZOrder(), 10);

    struct Step {
        float t;
        bool firstShown;
        bool firstOnCloud;
        bool secondShown;
    };
    const Step steps[] = {
        {0.55f, false, true, false},
        {0.65f, true, true, false},
        {1.45f, true, true, false},
        {1.55f, false, false, true},
    };
    for (const Step& step : steps) {
        runTo(step.t);
        const bool onCloud = first->getParent() == cloud;
        EXPECT_EQ(onCloud, step.firstOnCloud) << step.t;
        // The visible flag means nothing once the sprite is off the cloud, so both are needed to
        // call it shown.
        EXPECT_EQ(onCloud && first->isVisible(), step.firstShown) << step.t;
        EXPECT_EQ(second->isVisible(), step.secondShown) << step.t;
    }
    first->release();
}

// Three sentences 50 high: the column starts (50 + 10) / 2 above the big
// cloud and goes down by 60; they appear at t, t + 0.5 and t + 1.0.
TEST_F(DialogCloudTest, SeveralSentencesStackDownwardsHalfASecondApart)
{
    cloud->showDialog(0, false);
    cloud->showText(0.1f, {sentence(0), sentence(1), sentence(2)});
    ASSERT_EQ(cloud->textSprites.size(), 3u);
    const Vec2 centre = cloud->cloudSprite->getPosition();
    // (50 + 10) / 2 = 30 for the first, then 30 - 60 = -30 and -30 - 60 = -90.
    const float ys[] = {30, -30, -90};
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(shows(cloud->textSprites[k], sentence(k)));
        EXPECT_EQ(cloud->textSprites[k]->getPosition(), centre + Vec2(0, ys[k])) << k;
    }
    // The sentences are due at 0.1, 0.6 and 1.1 s, and each of these times has a row 0.05 s before
    // and after it.
    const struct {
        float t;
        int shown;
    } steps[] = {{0.05f, 0}, {0.15f, 1}, {0.55f, 1}, {0.65f, 2}, {1.05f, 2}, {1.15f, 3}};
    for (const auto& step : steps) {
        runTo(step.t);
        int shown = 0;
        for (Sprite* sprite : cloud->textSprites)
            shown += sprite->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, step.shown) << step.t;
    }
}

// The pictures come as a list, so an empty one is possible: it clears the
// cloud after the delay and shows nothing.
TEST_F(DialogCloudTest, AnEmptyListOnlyRemovesTheSentences)
{
    cloud->showDialog(0, false);
    cloud->showText(0, {sentence(0), sentence(1)});
    // The second sentence is due at 0.5 s, so both are on show before the clearing call.
    runTo(0.6f);
    cloud->showText(0.3f, {});
    EXPECT_TRUE(cloud->textSprites.empty());
    // Three cloud pieces and two old sentences: the list is emptied at once, the children only
    // after the delay.
    EXPECT_EQ(cloud->getChildrenCount(), 5u);
    // The delay counts from the call, so the removal is due at 0.6 + 0.3 = 0.9 s, between this
    // check and the next.
    runTo(0.85f);
    EXPECT_EQ(cloud->getChildrenCount(), 5u);
    runTo(0.95f);
    EXPECT_EQ(cloud->getChildrenCount(), 3u);
}

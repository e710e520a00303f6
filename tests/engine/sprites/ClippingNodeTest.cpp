/*
 * Draws blue content through stencils into a 4 x 1 canvas and checks which columns come out blue.
 * The stencil picture has alphas on both sides of the 0.5 threshold, so a single row shows the
 * cut, its inversion and the overlap of nested clips. The last test also puts the clip in a
 * running scene to follow the stencil's own life and actions.
 */
#include "kiln/clip/ClippingNode.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "SpriteTestSupport.h"
#include "kiln/action/MoveBy.h"
#include "kiln/node/LayerColor.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// Differs from the white of the stencils, so a stencil that got drawn itself would not count as
// content in shown().
const Color4B FILL(0, 0, 255, 255);

class ClippingNodeTest : public EngineTest {
protected:
    // A 4 x 1 stencil picture with alphas 0, 127, 128, 255 from the left.
    void SetUp() override
    {
        EngineTest::SetUp();
        const uint8_t rgba[] = {0, 0, 0, 0, 255, 255, 255, 127, 255, 255, 255, 128, 255, 255, 255, 255};
        stencilTexture = RefPtr<Texture2D>(new Texture2D());
        stencilTexture->release();
        stencilTexture->initWithData(rgba, 4, 1, false);
    }
    // Gives a new sprite on each call, all over the one texture. The anchor at the lower left puts
    // picture column x on canvas column x.
    Sprite* stencil()
    {
        Sprite* s = Sprite::createWithTexture(stencilTexture.get());
        s->setAnchorPoint(Vec2());
        return s;
    }
    // Which of the four pixels show the blue content.
    std::vector<bool> shown(Node* root)
    {
        Canvas canvas = spritetest::draw(root, 4, 1);
        std::vector<bool> out;
        for (int x = 0; x < 4; ++x)
            out.push_back(canvas.getPixel(x, 0) == FILL);
        return out;
    }
    RefPtr<Texture2D> stencilTexture;
};

TEST_F(ClippingNodeTest, ContentShowsWhereTheStencilPassesTheThreshold)
{
    // 127/255 is about 0.498 and 128/255 about 0.502, so a threshold of 0.5 cuts between the
    // second and third pixel, and inverting swaps the two halves.
    struct Case {
        float threshold;
        bool inverted;
        std::vector<bool> expected;
    } cases[] = {
        {0.5f, false, {false, false, true, true}},
        {0.5f, true, {true, true, false, false}},
        {1.0f, false, {true, true, true, true}},  // every pixel the stencil's quad covers
    };
    for (const Case& c : cases) {
        ClippingNode* clip = ClippingNode::create(stencil());
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        clip->addChild(LayerColor::create(FILL, 4, 1));
        EXPECT_EQ(shown(clip), c.expected) << c.threshold << " " << c.inverted;
        EXPECT_EQ(clip->getChildrenCount(), 1u);  // the stencil is not a child
    }
}

TEST_F(ClippingNodeTest, NestedClipsShowOnlyWhereBothPass)
{
    ClippingNode* outer = ClippingNode::create(stencil());
    outer->setAlphaThreshold(0.5f);
    // Covers columns 0 to 2. The outer stencil passes 2 and 3, which leaves column 2 alone for the
    // content.
    LayerColor* leftHalf = LayerColor::create(Color4B(255, 255, 255, 255), 3, 1);
    ClippingNode* inner = ClippingNode::create(leftHalf);
    inner->addChild(LayerColor::create(FILL, 4, 1));
    outer->addChild(inner);
    EXPECT_EQ(shown(outer), (std::vector<bool>{false, false, true, false}));

    // Without a stencil the children show unclipped.
    ClippingNode* none = ClippingNode::create();
    none->addChild(LayerColor::create(FILL, 4, 1));
    EXPECT_EQ(shown(none), (std::vector<bool>{true, true, true, true}));
}

TEST_F(ClippingNodeTest, StencilLivesInTheClippingNodesSpaceAndRunsItsActions)
{
    Sprite* mask = stencil();
    RefPtr<Sprite> keepMask(mask);  // looked at after its clipping node is gone
    ClippingNode* clip = ClippingNode::create(mask);
    clip->setAlphaThreshold(0.5f);
    LayerColor* content = LayerColor::create(FILL, 4, 1);
    // Cancels the clip's own shift of 1, so the content fills the whole canvas and the stencil
    // alone decides. Its passing pixels 2 and 3 land on columns 3 and 4, and the canvas ends at 3.
    content->setPosition(-1, 0);
    clip->addChild(content);
    clip->setPosition(1, 0);  // stencil and content move together
    Node* root = Node::create();
    root->addChild(clip);
    EXPECT_EQ(shown(root), (std::vector<bool>{false, false, false, true}));

    Scene* scene = Scene::create();
    scene->addChild(root);
    runScene(scene);
    // The stencil is not a child, so the clipping node itself has to pass the start on to it and,
    // at the end of the test, the stop.
    EXPECT_TRUE(mask->isRunning());
    // Lasts a single tick and brings the passing pixels back to columns 2 and 3, while the content
    // stays where it was.
    mask->runAction(MoveBy::create(1.0f / 60, Vec2(-1, 0)));
    stepFrames(2);
    EXPECT_EQ(mask->getPosition(), Vec2(-1, 0));
    EXPECT_EQ(shown(root), (std::vector<bool>{false, false, true, true}));
    root->removeFromParent();
    EXPECT_FALSE(mask->isRunning());
}

}  // namespace

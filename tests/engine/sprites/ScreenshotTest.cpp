// The whole drawing path at once: a small scene with a sprite, a label, a
// nine-slice panel and a clipped sprite, drawn into a screenshot and compared with a
// committed reference picture pixel for pixel (the renderer is bit-exact).
//
// To renew the reference after a deliberate change in drawing, run with
// BAKEWISE_UPDATE_REFERENCES=1 and review the new picture before committing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "EngineTest.h"
#include "kiln/app/HeadlessView.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/image/Image.h"
#include "kiln/label/Label.h"
#include "kiln/node/LayerColor.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

const char* kReference = BAKEWISE_SOURCE_DIR "/tests/engine/sprites/data/screenshot_reference.png";

// Pictures computed here, so the reference depends on nothing but the
// engine: a soft-edged gradient badge, a bordered panel, stripes and a
// disc-shaped mask.
RefPtr<Texture2D> texture(int w, int h, Color4B (*pixel)(int x, int y, int w, int h))
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = pixel(x, y, w, h);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    RefPtr<Texture2D> t(new Texture2D());
    t->release();
    t->initWithData(rgba.data(), w, h, false);
    return t;
}

Color4B badge(int x, int y, int w, int h)
{
    const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
    const auto a = static_cast<uint8_t>(std::min(255, 60 + edge * 40));
    return Color4B(static_cast<uint8_t>(x * 255 / (w - 1)), 90, static_cast<uint8_t>(y * 255 / (h - 1)), a);
}

Color4B panel(int x, int y, int w, int h)
{
    const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
    if (edge < 2)
        return Color4B(60, 40, 20, 255);
    if (edge < 4)
        return Color4B(200, 160, 90, 255);
    return Color4B(250, 240, 210, 200);
}

Color4B stripes(int x, int y, int, int)
{
    return (x + y) / 4 % 2 ? Color4B(220, 30, 60, 255) : Color4B(30, 160, 80, 255);
}

Color4B disc(int x, int y, int w, int h)
{
    const int dx = 2 * x + 1 - w, dy = 2 * y + 1 - h;
    const int r = w - 2;
    const int d2 = dx * dx + dy * dy;
    // Alpha falls from 255 to 0 over the rim, so the threshold decides.
    const int a = d2 <= (r - 6) * (r - 6) ? 255 : d2 >= r * r ? 0 : 255 * (r * r - d2) / (r * r - (r - 6) * (r - 6));
    return Color4B(255, 255, 255, static_cast<uint8_t>(a));
}

class ScreenshotTest : public EngineTest {};

TEST_F(ScreenshotTest, SmallSceneMatchesTheReferencePixelForPixel)
{
    director()->setView(HeadlessView::create("screenshot", 160, 240));
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(240, 230, 200, 255)));

    RefPtr<Texture2D> panelTexture = texture(16, 16, panel);
    Scale9Sprite* frame = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(panelTexture.get(), Rect(0, 0, 16, 16)), Rect(5, 5, 6, 6));
    frame->setPreferredSize(Size(120, 70));
    frame->setPosition(80, 182);
    scene->addChild(frame);

    RefPtr<Texture2D> badgeTexture = texture(40, 30, badge);
    Sprite* sprite = Sprite::createWithTexture(badgeTexture.get());
    sprite->setPosition(50, 110);
    sprite->setRotation(30);
    sprite->setScale(1.5f);
    scene->addChild(sprite);

    Sprite* tinted = Sprite::createWithTexture(badgeTexture.get());
    tinted->setPosition(80, 182);
    tinted->setFlippedX(true);
    tinted->setColor(Color3B(255, 200, 120));
    tinted->setOpacity(180);
    scene->addChild(tinted);

    RefPtr<Texture2D> discTexture = texture(48, 48, disc);
    RefPtr<Texture2D> stripeTexture = texture(64, 64, stripes);
    ClippingNode* clip = ClippingNode::create(Sprite::createWithTexture(discTexture.get()));
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(115, 60);
    Sprite* clipped = Sprite::createWithTexture(stripeTexture.get());
    clipped->setRotation(-15);
    clip->addChild(clipped);
    scene->addChild(clip);

    // The asset pack's label font.
    Label* label = Label::createWithTTF("Bakewise", "fonts/Chewy.ttf", 20);
    label->setTextColor(Color4B(90, 40, 10, 255));
    label->setPosition(80, 228);
    scene->addChild(label);

    runScene(scene);
    ASSERT_TRUE(screenshot("shot.png"));
    Image shot;
    ASSERT_TRUE(shot.initWithImageFile(writablePath() + "shot.png"));
    ASSERT_EQ(shot.getWidth(), 160);
    ASSERT_EQ(shot.getHeight(), 240);

    if (std::getenv("BAKEWISE_UPDATE_REFERENCES")) {
        ASSERT_TRUE(shot.saveToPNG(kReference, false));
        GTEST_SKIP() << "reference written to " << kReference;
    }
    Image reference;
    ASSERT_TRUE(reference.initWithImageFile(kReference)) << "no reference picture at " << kReference;
    ASSERT_EQ(reference.getWidth(), shot.getWidth());
    ASSERT_EQ(reference.getHeight(), shot.getHeight());
    int differing = 0;
    for (int y = 0; y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
            for (int c = 0; c < 4; ++c)
                if (shot.pixelAt(x, y)[c] != reference.pixelAt(x, y)[c]) {
                    if (differing++ < 5)
                        ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << ": "
                                      << int(shot.pixelAt(x, y)[c]) << " drawn, "
                                      << int(reference.pixelAt(x, y)[c]) << " in the reference";
                    break;
                }
    EXPECT_EQ(differing, 0);
}

}  // namespace

/*
 * Draws nodes into RenderTexture nodes and checks the result through the read-back, exported
 * images, a saved file and the sprite that shows the picture. drawNode is used both between begin
 * or beginWithClear and end, and on its own, where it adds to the pixels already there. Two
 * helpers boil a read-back down to the share of transparent pixels or the alpha at one point.
 * Further tests cover empty sizes, a second pixel format, trace events and the background
 * listeners.
 */
#include "kiln/sprite/RenderTexture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "EngineTest.h"
#include "RenderTestHelpers.h"
#include "kiln/base/Trace.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/image/Image.h"
#include "kiln/node/LayerColor.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;
using kiln::testing::LogCapture;
using kiln::testing::percentTransparent;

namespace {

const Color4B OPAQUE_RED(255, 0, 0, 255);

// The two read-back questions the game asks of a render texture, answered
// from the node's read-back: the share of pixels with alpha 0, and the alpha
// at a point of pixel space (y from the bottom; 0 outside, nothing read).
double transparentShare(const RenderTexture* rt)
{
    std::vector<uint8_t> pixels;
    // A failed read gives -1, which no percentage can equal, so it cannot pass for a real share.
    // An empty picture reads well and gives 0.
    if (!rt->readPixels(pixels))
        return -1;
    return percentTransparent(pixels);
}

int alphaAt(const RenderTexture* rt, float x, float y)
{
    const int w = rt->getPixelsWide(), h = rt->getPixelsHigh();
    // The limit is w - 1, not w: in a picture 4 wide, x = 3.5 is already outside although it would
    // truncate to pixel 3. With w = 0 the limit is -1, so any x from 0 up returns here before the
    // buffer is indexed.
    if (x < 0 || x > w - 1 || y < 0 || y > h - 1)
        return 0;
    std::vector<uint8_t> pixels;
    // -1 tells a failed read from a pixel that is really transparent.
    if (!rt->readPixels(pixels))
        return -1;
    // The casts drop the fraction, so x = 1.7 reads pixel 1.
    return pixels[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4 + 3];
}

// An opaque w x h block, its lower-left corner at (x, y) of its parent.
LayerColor* block(float x, float y, float w, float h, const Color4B& color = OPAQUE_RED)
{
    LayerColor* layer = LayerColor::create(color, w, h);
    layer->setPosition(x, y);
    return layer;
}

class RenderTextureNodeTest : public EngineTest {};

TEST_F(RenderTextureNodeTest, TransparentShareAndAlphaAtAPoint)
{
    RenderTexture* rt = RenderTexture::create(4, 4);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(transparentShare(rt), 100.0);  // new: transparent without any clear

    rt->beginWithClear(0, 0, 0, 0);
    rt->end();
    EXPECT_EQ(transparentShare(rt), 100.0);

    // begin without a clear keeps the transparent ground, and the block then covers 4 of 16
    // pixels, leaving 75 percent.
    rt->begin();
    rt->drawNode(block(0, 0, 2, 2));
    rt->end();
    EXPECT_EQ(transparentShare(rt), 75.0);

    // (w - 1, h - 1) is the top-right pixel.
    rt->beginWithClear(0, 0, 0, 0);
    // The clear has wiped the 2 x 2 block, so this single pixel is the only opaque one.
    rt->drawNode(block(3, 3, 1, 1));
    rt->end();
    EXPECT_EQ(alphaAt(rt, 3, 3), 255);
    EXPECT_EQ(alphaAt(rt, 0, 3), 0);
    EXPECT_EQ(alphaAt(rt, 3, 0), 0);
    EXPECT_EQ(alphaAt(rt, 3.5f, 0), 0);  // outside: w - 0.5
}

TEST_F(RenderTextureNodeTest, ReadBackIsBottomRowFirstAndClearIsStoredAsGiven)
{
    RenderTexture* rt = RenderTexture::create(3, 2);
    rt->beginWithClear(1, 1, 1, 0);
    rt->drawNode(block(0, 0, 1, 1));  // lower-left pixel
    rt->end();
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(rt->readPixels(pixels));
    ASSERT_EQ(pixels.size(), 3u * 2 * 4);
    // Eight bytes are the first two pixels of the bottom row: the red block, then the bare ground.
    // Premultiplying the clear colour would have turned the second into four zeros.
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 8),
              (std::vector<uint8_t>{255, 0, 0, 255, 255, 255, 255, 0}));
}

// Drawn with its own transform only: the parents' placement, scale and
// cascaded opacity do not apply.
TEST_F(RenderTextureNodeTest, DrawingANodeIgnoresItsAncestors)
{
    // If these ancestors counted, the square would land near x = 100 + 3 * (-7 + 2) = 85, far
    // outside the 6 x 4 picture, and would be faint as well.
    Node* grandparent = Node::create();
    grandparent->setPosition(100, 50);
    grandparent->setScale(3);
    grandparent->setCascadeOpacityEnabled(true);
    grandparent->setOpacity(20);
    Node* parent = Node::create();
    parent->setPosition(-7, 9);
    grandparent->addChild(parent);
    LayerColor* square = block(2, 1, 2, 2);
    parent->addChild(square);

    RenderTexture* rt = RenderTexture::create(6, 4);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(square);
    rt->end();
    std::vector<uint8_t> pixels;
    rt->readPixels(pixels);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            // The square's own position (2, 1) still applies, so columns 2 and 3 of rows 1 and 2
            // are opaque and the rest stays clear.
            const bool inside = x >= 2 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(pixels[(y * 6 + x) * 4 + 3], inside ? 255 : 0) << x << "," << y;
        }
}

TEST_F(RenderTextureNodeTest, DrawingWithoutAClearAddsToWhatIsThere)
{
    RenderTexture* rt = RenderTexture::create(4, 1);
    // Used without begin and end, drawNode draws straight onto the current pixels, which are
    // transparent in a new picture.
    rt->drawNode(block(0, 0, 4, 1));
    // Drawn opaque with ERASE, this takes the alpha of pixels 1 and 2 down to 0, so 2 of 4 are
    // clear.
    LayerColor* bite = block(1, 0, 2, 1, Color4B(0, 0, 0, 255));
    bite->setBlendFunc(BlendFunc::ERASE);
    rt->drawNode(bite);
    EXPECT_EQ(transparentShare(rt), 50.0);
    EXPECT_EQ(alphaAt(rt, 0, 0), 255);
    EXPECT_EQ(alphaAt(rt, 1, 0), 0);
}

TEST_F(RenderTextureNodeTest, ImageExportTurnsRowsUnlessAskedNotTo)
{
    RenderTexture* rt = RenderTexture::create(2, 3);
    rt->drawNode(block(0, 2, 1, 1));  // the top-left pixel
    // Without an argument the rows are turned, so stored row 2 becomes image row 0.
    Image* upright = rt->newImage();
    Image* asStored = rt->newImage(false);
    ASSERT_TRUE(upright && asStored);
    EXPECT_EQ(upright->getWidth(), 2);
    EXPECT_EQ(upright->getHeight(), 3);
    EXPECT_EQ(upright->pixelAt(0, 0)[3], 255);
    EXPECT_EQ(upright->pixelAt(0, 2)[3], 0);
    EXPECT_EQ(asStored->pixelAt(0, 2)[3], 255);
    EXPECT_EQ(asStored->pixelAt(0, 0)[3], 0);
    // Images from newImage belong to the caller, unlike the nodes, which are not released here.
    upright->release();
    asStored->release();
}

TEST_F(RenderTextureNodeTest, SavedPngReadsBackAsDrawnAndIsTraced)
{
    std::vector<nlohmann::json> events;
    int id = Trace::getInstance()->addListener([&](const nlohmann::json& e) { events.push_back(e); });
    RenderTexture* rt = RenderTexture::create(5, 4);
    rt->drawNode(block(1, 1, 2, 3, Color4B(10, 200, 30, 255)));
    // Alpha 128 matters here: opaque and fully clear pixels would look the same whether or not the
    // file held straight alpha.
    LayerColor* half = block(3, 0, 2, 2, Color4B(250, 100, 0, 128));
    rt->drawNode(half);
    ASSERT_TRUE(rt->saveToFile("dec.png"));
    // Saving again replaces the file.
    rt->drawNode(block(0, 3, 1, 1, Color4B(1, 2, 3, 255)));
    ASSERT_TRUE(rt->saveToFile("dec.png"));
    // Nothing is recorded from here on, so the two events counted below cover the two saves and
    // nothing later.
    Trace::getInstance()->removeListener(id);

    Image saved;
    // saveToFile takes a name relative to the writable path, and the trace event repeats that
    // short name.
    ASSERT_TRUE(saved.initWithImageFile(writablePath() + "dec.png"));
    EXPECT_TRUE(saved.hasAlpha());
    Image* drawn = rt->newImage(true);
    ASSERT_EQ(saved.getDataLen(), drawn->getDataLen());
    EXPECT_EQ(std::vector<uint8_t>(saved.getData(), saved.getData() + saved.getDataLen()),
              std::vector<uint8_t>(drawn->getData(), drawn->getData() + drawn->getDataLen()));
    // Red 1 at the top left comes from the block drawn between the saves, so the file holds the
    // second version.
    EXPECT_EQ(saved.pixelAt(0, 0)[0], 1);
    drawn->release();

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["ev"], "file");
    EXPECT_EQ(events[1]["path"], "dec.png");
    // The size on disk is that of the second save, so it is compared with the second event.
    EXPECT_EQ(events[1]["bytes"], std::filesystem::file_size(writablePath() + "dec.png"));
}

// The node shows its picture upright, centred on its origin.
TEST_F(RenderTextureNodeTest, ItsSpriteIsFlippedAndCentred)
{
    RenderTexture* inner = RenderTexture::create(4, 2);
    inner->drawNode(block(0, 1, 1, 1));  // top-left
    // Rows are stored bottom first, so the sprite has to be flipped to show the picture upright.
    EXPECT_TRUE(inner->getSprite()->isFlippedY());
    EXPECT_EQ(inner->getSprite()->getContentSize(), Size(4, 2));
    inner->setPosition(3, 2);  // so it covers (1, 1)-(5, 3)

    RenderTexture* outer = RenderTexture::create(6, 4);
    outer->drawNode(inner);
    // The inner picture starts at (3 - 4 / 2, 2 - 2 / 2) = (1, 1), so its pixel (0, 1) lands on
    // (1, 2).
    EXPECT_EQ(alphaAt(outer, 1, 2), 255);
    EXPECT_EQ(transparentShare(outer), 100.0 * 23 / 24);

    // Drawing after it was shown is shown too.
    inner->drawNode(block(3, 0, 1, 1));
    outer->beginWithClear(0, 0, 0, 0);
    outer->drawNode(inner);
    outer->end();
    // Inner pixel (3, 0) lands on (1 + 3, 1 + 0), which shows that the sprite picked up the later
    // drawing.
    EXPECT_EQ(alphaAt(outer, 4, 1), 255);
}

TEST_F(RenderTextureNodeTest, EmptyOnesAreValidAndSaveNothing)
{
    for (auto size : {std::pair<int, int>{0, 5}, {5, 0}, {0, 0}}) {
        // A zero side still gives a usable node, not null; drawing into it leaves no pixels.
        RenderTexture* rt = RenderTexture::create(size.first, size.second);
        ASSERT_NE(rt, nullptr);
        rt->beginWithClear(1, 0, 0, 1);
        rt->drawNode(block(0, 0, 3, 3));
        rt->end();
        std::vector<uint8_t> pixels{1, 2, 3};
        EXPECT_TRUE(rt->readPixels(pixels));
        EXPECT_TRUE(pixels.empty());
        Image* image = rt->newImage();
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->isEmpty());
        image->release();
        // Made just before the save in each pass, so messages from creating or drawing cannot
        // satisfy the check.
        LogCapture logs;
        EXPECT_FALSE(rt->saveToFile("empty.png"));
        EXPECT_FALSE(logs.lines.empty());
        EXPECT_FALSE(FileUtils::getInstance()->isFileExist(writablePath() + "empty.png"));
    }
}

TEST_F(RenderTextureNodeTest, OtherFormatsAreNotedAndReadAsRgba8888)
{
    RenderTexture* rt =
        RenderTexture::create(2, 2, RenderTexture::PixelFormat::RGB565, RenderTexture::DEPTH24_STENCIL8);
    ASSERT_NE(rt, nullptr);
    rt->drawNode(block(0, 0, 1, 1));
    // Capturing starts after create and drawNode, so the message must come from the read-back.
    LogCapture logs;
    EXPECT_EQ(transparentShare(rt), 75.0);
    ASSERT_FALSE(logs.lines.empty());
    EXPECT_NE(logs.lines[0].find("only RGBA8888 can be saved as image"), std::string::npos);

    // A second capture with its own list, so the message from the first picture is not counted
    // here.
    LogCapture quiet;
    RenderTexture* plain = RenderTexture::create(2, 2, RenderTexture::PixelFormat::RGBA8888, 0);
    // The share itself is not needed; the call is made for what the read-back logs.
    transparentShare(plain);
    EXPECT_TRUE(quiet.lines.empty());
}

TEST_F(RenderTextureNodeTest, StopsListeningToTheBackgroundForItselfOnly)
{
    EventDispatcher* events = director()->getEventDispatcher();
    const size_t before = events->getListenerCount();
    RenderTexture* a = RenderTexture::create(2, 2);
    RenderTexture* b = RenderTexture::create(2, 2);
    // Each render texture adds two listeners, so two of them add four, and stopping one takes away
    // its own two.
    EXPECT_EQ(events->getListenerCount(), before + 4);
    a->stopListeningBackgroundEvents();
    EXPECT_FALSE(a->isListeningBackgroundEvents());
    EXPECT_TRUE(b->isListeningBackgroundEvents());
    EXPECT_EQ(events->getListenerCount(), before + 2);
    enterBackground();
    enterForeground();
    // After the trip through the background b can still be read: a failed read would give -1, not
    // 0.
    EXPECT_EQ(alphaAt(b, 0, 0), 0);
}

}  // namespace

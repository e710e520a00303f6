// The shop carts, the price tag and the price entry box: tickets that answer
// a release on them, the drawing order of tickets and shelves, the tag text,
// and the keyboard that opens by itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ScreenTest.h"
#include "RecordingKeyboard.h"
#include "Spare/PriceCart.h"
#include "Spare/PriceEditBox.h"
#include "Spare/PriceNode.h"
#include "Spare/SaleCart.h"
#include "kiln/image/Texture2D.h"
#include "kiln/label/Label.h"
#include "kiln/node/Scene.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/render/Canvas.h"
#include "kiln/render/SceneRenderer.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

// The placeholder pictures are filled rectangles with their name across the
// middle: a corner pixel is the fill colour.
Color4B fillColour(const Sprite* sprite)
{
    const Texture2D* texture = sprite->getTexture();
    const uint8_t* p = texture->getData() + (static_cast<size_t>(texture->getPixelsWide()) + 1) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

std::string ticketText(Cart* cart, int index)
{
    auto* label = dynamic_cast<Label*>(cart->priceButtons[index]->getChildByName("priceLabel"));
    return label ? label->getString() : "<no label>";
}

class CartTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        scene = Scene::create();
        runScene(scene);
    }

    // Cart pieces stand at the layout's positions about the cart's origin.
    template <class T>
    T* addCart()
    {
        T* cart = T::create();
        cart->setPosition(320, 480);
        scene->addChild(cart);
        stepFrames(1);
        return cart;
    }

    Scene* scene = nullptr;
};

TEST_F(CartTest, AReleaseOnATicketCallsTheOwnerOnceWithThatTicketAndASlideOffCallsNothing)
{
    for (int kind = 0; kind < 2; ++kind) {
        Cart* cart = kind == 0 ? static_cast<Cart*>(addCart<PriceCart>()) : addCart<SaleCart>();
        std::vector<int> tapped;
        cart->buttonCallback = [&](ui::Button* ticket) { tapped.push_back(ticket->getTag()); };
        // Ticket 4 stands at (0, -130) in the cart, ticket 1 at (0, -15).
        tap(320, 350);
        EXPECT_EQ(tapped, (std::vector<int>{4}));

        touchDown(0, 320, 465);
        stepFrames(1);
        touchMove(0, 320, 620);
        stepFrames(1);
        touchUp(0, 320, 620);
        stepFrames(1);
        EXPECT_EQ(tapped, (std::vector<int>{4}));
        cart->removeFromParent();
    }

    // Without an owner's callback a tap does nothing at all.
    addCart<PriceCart>();
    tap(320, 350);
}

TEST_F(CartTest, UpperTicketsDrawBetweenTheShelvesAndLowerOnesAboveThem)
{
    PriceCart* cart = addCart<PriceCart>();
    EXPECT_EQ(cart->cartSprite->getContentSize(), Size(400, 360));
    const Color4B ticket = fillColour(cart->priceButtons[0]->getRendererNormal());
    const Color4B frontShelf = fillColour(cart->shelf1_2Sprite);
    ASSERT_NE(ticket, frontShelf);
    ASSERT_NE(ticket, fillColour(cart->shelf2_2Sprite));

    Canvas canvas;
    ASSERT_TRUE(SceneRenderer::renderFrame(canvas));
    // Ticket 0 over the shelf at z-order 3, under the one at 10; ticket 3
    // over the one at 10.
    EXPECT_EQ(canvas.getPixel(160, 500), ticket);
    EXPECT_EQ(canvas.getPixel(160, 430), frontShelf);
    EXPECT_EQ(canvas.getPixel(160, 386), ticket);
}

TEST_F(CartTest, PiecesStandWhereTheLayoutPutsThem)
{
    SaleCart* cart = addCart<SaleCart>();
    EXPECT_EQ(cart->shelf1Sprite->getPosition(), Vec2(0, 30));
    EXPECT_EQ(cart->shelf2Sprite->getPosition(), Vec2(0, -70));
    EXPECT_EQ(cart->candyPositions, (std::vector<Vec2>{Vec2(-120, 75), Vec2(0, 75), Vec2(120, 75),
                                                       Vec2(-120, -150), Vec2(0, -150), Vec2(120, -150)}));
    ASSERT_EQ(cart->priceButtons.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(cart->priceButtons[i]->getTag(), i);
        EXPECT_EQ(cart->priceButtons[i]->getPosition(), Vec2(-120.0f + 120 * (i % 3), i < 3 ? -15 : -130));
        EXPECT_EQ(ticketText(cart, i), "");
    }
    auto* label = dynamic_cast<Label*>(cart->priceButtons[0]->getChildByName("priceLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), Vec2(42, 50));
    EXPECT_EQ(label->getDimensions(), Size(60, 35));
    EXPECT_EQ(label->getTextColor(), Color4B::BLACK);
}

TEST_F(CartTest, PriceTagsSetTheTicketTextAndAnIndexOutsideChangesNothing)
{
    PriceCart* cart = addCart<PriceCart>();
    cart->setPriceTag(2, "$5");
    EXPECT_EQ(ticketText(cart, 2), "$5");
    cart->setPriceTag(6, "$9");
    cart->setPriceTag(-1, "$9");
    EXPECT_EQ(countLogged("no price ticket"), 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ticketText(cart, i), i == 2 ? "$5" : "") << i;
}

TEST_F(CartTest, ALayoutMissingAChildOrMissingAltogetherStillBuildsACart)
{
    // Only the writable folder is searched: there the price cart's layout
    // lacks a shelf, a ticket and a candy place; the sale cart's is missing.
    FileUtils* files = FileUtils::getInstance();
    ASSERT_TRUE(files->writeStringToFile(
        R"({"children": [{"name": "shelf2_1", "position": [0, 150]}, {"name": "price_tickets0", "position": [5, 6]}]})",
        writablePath() + "PriceCartNode.csb"));
    files->setSearchPaths({writablePath()});

    PriceCart* price = addCart<PriceCart>();
    EXPECT_EQ(price->shelf2_1Sprite->getPosition(), Vec2(0, 150));
    EXPECT_EQ(price->shelf1_2Sprite->getPosition(), Vec2::ZERO);
    EXPECT_EQ(price->priceButtons[0]->getPosition(), Vec2(5, 6));
    EXPECT_EQ(price->priceButtons[5]->getPosition(), Vec2::ZERO);
    EXPECT_EQ(price->candyPositions.size(), 6u);
    EXPECT_EQ(countLogged("PriceCartNode.csb has no child shelf1_2"), 1);

    SaleCart* sale = addCart<SaleCart>();
    EXPECT_EQ(sale->priceButtons.size(), 6u);
    EXPECT_EQ(sale->shelf2Sprite->getPosition(), Vec2::ZERO);
    EXPECT_EQ(countLogged("layout SaleCartNode.csb is missing"), 1);
}

TEST_F(CartTest, PriceTagShowsItsNumberWithOrWithoutAPicture)
{
    struct Case {
        std::string picture;
        int price;
        std::string text;
        Size size;
    };
    for (const Case& c : {Case{"content/sale/price_tickets.png", 0, "0", Size(100, 85)},
                          Case{"content/sale/price_tickets.png", -7, "-7", Size(100, 85)},
                          Case{"", 12, "12", Size::ZERO}}) {
        PriceNode* tag = PriceNode::create();
        tag->initWithName(c.picture, c.price);
        scene->addChild(tag);
        EXPECT_EQ(tag->priceLabel->getString(), c.text);
        EXPECT_EQ(tag->priceLabel->getLocalZOrder(), 5);
        EXPECT_EQ(tag->priceLabel->getPosition(), Vec2::ZERO);
        EXPECT_EQ(tag->getContentSize(), c.size);
        EXPECT_EQ(tag->pictureSprite != nullptr, !c.picture.empty());
        EXPECT_EQ(tag->getChildrenCount(), c.picture.empty() ? 1u : 2u);
    }
}

TEST_F(CartTest, PriceBoxOpensTheKeyboardAQuarterSecondAndMoreAfterEachEntry)
{
    RecordingKeyboard keyboard;
    PriceEditBox* box = PriceEditBox::create(Size(200, 60), Scale9Sprite::create("dialog/popup_bg.png"),
                                             Scale9Sprite::create("dialog/popup_bg.png"), nullptr);
    ASSERT_NE(box, nullptr);
    // The pressed background is taken and not used.
    EXPECT_EQ(box->getBackgroundPressed(), nullptr);
    box->retain();
    scene->addChild(box);
    stepFrames(1);
    runFor(0.25f);
    EXPECT_EQ(keyboard.opens(), 0);
    runFor(0.1f);
    EXPECT_EQ(keyboard.events(), (std::vector<std::string>{"open"}));
    keyboard.type("25");
    EXPECT_EQ(box->getText(), "25");

    // Off the stage it lets go of the keyboard; back on, it opens it again.
    box->removeFromParent();
    scene->addChild(box);
    stepFrames(1);
    runFor(0.35f);
    EXPECT_EQ(keyboard.events(), (std::vector<std::string>{"open", "close", "open"}));
    box->release();
}

TEST_F(CartTest, PriceBoxWithoutAKeyboardOpensNothing)
{
    PriceEditBox* box = PriceEditBox::create(Size(200, 60), Scale9Sprite::create("dialog/popup_bg.png"), nullptr,
                                             nullptr);
    scene->addChild(box);
    stepFrames(1);
    EXPECT_EQ(box->getNumberOfRunningActions(), 0u);
    RecordingKeyboard late;  // installed after the entry: too late for it
    runFor(0.5f);
    EXPECT_EQ(late.opens(), 0);
    EXPECT_FALSE(box->isKeyboardOpen());
}

}  // namespace

/*
 * Checks dynAny_cast, which converts between number types and gives a neutral value when it can't,
 * and RJComponent's listeners, which are kept by event name and called in the order they were
 * added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostTest.h"
#include "OperateListner.h"
#include "RJComponent.h"
#include "dynAny.h"

namespace {

TEST(DynAnyCastTest, ReadsNumbersAcrossTypesAndNeutralOnMismatch)
{
    EXPECT_FLOAT_EQ(dynAny_cast<float>(dynAny(2.5f)), 2.5f);
    EXPECT_FLOAT_EQ(dynAny_cast<float>(dynAny(2.5)), 2.5f);
    EXPECT_FLOAT_EQ(dynAny_cast<float>(dynAny(3)), 3.0f);
    EXPECT_FLOAT_EQ(dynAny_cast<float>(dynAny()), 0.0f);
    // A mismatch gives the same 0 as an empty dynAny, so a caller who must tell them apart has to
    // check has_value() first.
    EXPECT_FLOAT_EQ(dynAny_cast<float>(dynAny(std::string("x"))), 0.0f);
    EXPECT_EQ(dynAny_cast<std::string>(dynAny(std::string("x"))), "x");
    EXPECT_EQ(dynAny_cast<std::string>(dynAny(1)), "");
}

TEST_F(HostTest, ComponentSendsToTheListenersOfThatEventInOrder)
{
    RJComponent* component = RJComponent::create();
    std::vector<std::string> heard;
    component->addListners("Spin", [&](RJComponent* c, OperateListner* e) {
        EXPECT_EQ(c, component);
        heard.push_back("first " + std::to_string(dynAny_cast<float>(e->getData())));
        // Added while sending: hears only later events.
        c->addListners("Spin", [&](RJComponent*, OperateListner*) { heard.push_back("late"); });
    });
    component->addListners("Spin", [&](RJComponent*, OperateListner* e) { heard.push_back(e->getEventName()); });
    component->addListners("Other", [&](RJComponent*, OperateListner*) { heard.push_back("other"); });

    component->dispatchEvent("Spin", 1.5f);
    // No "late" here: the send doesn't reach a listener added while it runs. std::to_string prints
    // six decimals, hence 1.500000.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1.500000", "Spin"}));
    component->removeListners("Spin");
    component->dispatchEvent("Spin", 1.5f);
    // Removal by name also takes the listener added during the first send; otherwise "late" would
    // make it three.
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(component->getName(), "RJComponent");
}

}  // namespace

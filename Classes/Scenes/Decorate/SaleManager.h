#pragma once
#include "SingleTon.h"

class RoleModel;
namespace kiln {
class Node;
class Sprite;
}  // namespace kiln

// Makes the guests of the serving screen in a fixed turn that runs for the
// whole process (guest 1 first, then 2, 3, 0, 1, ...), keeps the current
// one and plays its steps: come, stand by, take the food, go back with it,
// and a few more that no screen uses yet.
//
// The manager does not own the guest: the screen adds it to its layers. A
// guest tells the manager when it goes (forgetGuest), so the manager never
// points at a freed guest or speech bubble; while there is no current guest
// every step is logged and does nothing.
class SaleManager : public SingleTon<SaleManager> {
public:
    // The guest's sheets and armature: "boy" + n, with two sheets for
    // guests 0 and 1 and one for guests 2 and 3.
    static constexpr int kGuestCount = 4;

    // The next guest in the turn, not yet added anywhere; it becomes the
    // current one.
    RoleModel* produceGuest();
    RoleModel* getRole() const { return role; }
    int getRoleIndex() const { return roleIndex; }

    // "run", looped.
    void guestCome();
    // The current movement held at frame 135: the waiting pose.
    void guestStandby();
    void guestStandby2();
    // The current movement held at frame 65.
    void guestStandbyPay();
    // "food", looped: walking away with the food in hand.
    void guestBack();
    // "na" once, with `food` shown on the hand bone "cookie" (display 1,
    // the movement no longer switching it) at the bone scale given.
    void guestGetPizza(kiln::Node* food, float scale);
    // The node shown on the bone "coin" (display 0, bone z-order 15).
    void guestGetCoint(kiln::Node* coin);
    // Empties and hides the bone "coin" and puts `coin` where it was, in
    // world space.
    void guestPay(kiln::Node* coin);
    // A speech bubble on the guest holding `content`.
    void showDialog(kiln::Node* content);
    void removeDialog();
    // "sad", once.
    void guestSad();

    // A guest being destroyed: the current guest, and a bubble on it, are
    // forgotten. Safe at process exit, after the manager itself is gone.
    static void guestGone(RoleModel* guest);

    ~SaleManager() override;

    // Starts the turn over, as at process start (tests only).
    static void resetTurnForTests();

private:
    // False, with a log line, when there is no current guest.
    bool hasRole(const char* step) const;

    int roleIndex = 0;
    RoleModel* role = nullptr;
    kiln::Sprite* dialogSprite = nullptr;

    // The last guest's number over the whole process; only produceGuest
    // moves it.
    static int guestCounter;
    static bool destroyed;
};

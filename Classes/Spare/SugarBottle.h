#pragma once
#include "kiln/base/Macros.h"
#include "kiln/node/Node.h"

namespace kiln {
class ClippingNode;
class Sprite;
}  // namespace kiln

// A lidded cup of flavoured candy sugar. Asked to pour, it throws off its
// lid, tips over, sprinkles sugar particles into its parent (onto whatever
// lies below), tips back after 2 s and gets its lid again 2 s later.
//
// Made with create, then dressed with initSugar; pictures are numbered
// flavour + 1.
//
// Kept as designed: the sugar stays shrunk after a pour and rises 40 more
// points on each one; openLid twice sends the lid twice as far.
class SugarBottle : public kiln::Node {
public:
    KILN_CREATE_FUNC(SugarBottle)
    bool init() override;

    void initSugar(int flavor);
    // The lid flies off to the upper right in 2 s and hides.
    void openLid();
    // The lid shows and flies back onto the cup in 2 s.
    void CoverLid();
    // Needs initSugar and a parent, which receives the particles; without
    // either it logs and does nothing.
    void pourSugar();

    kiln::ClippingNode* getSugarClip() const { return sugarClip; }
    kiln::Sprite* getSugarSprite() const { return sugarSprite; }
    kiln::Sprite* getCupFrontSprite() const { return cupFrontSprite; }
    kiln::Sprite* getCupBackSprite() const { return cupBackSprite; }
    kiln::Sprite* getLidSprite() const { return lidSprite; }
    kiln::Sprite* getLidLabelSprite() const { return lidLabelSprite; }
    kiln::Sprite* getCupLabelSprite() const { return cupLabelSprite; }
    int getFlavor() const { return flavor; }

protected:
    SugarBottle() = default;

    // The particles, the shrinking sugar and the sound, once the cup is tipped.
    void pourStep();

    kiln::ClippingNode* sugarClip = nullptr;
    kiln::Sprite* sugarSprite = nullptr;
    kiln::Sprite* cupFrontSprite = nullptr;
    kiln::Sprite* cupBackSprite = nullptr;
    kiln::Sprite* lidSprite = nullptr;
    kiln::Sprite* lidLabelSprite = nullptr;
    kiln::Sprite* cupLabelSprite = nullptr;
    int flavor = 0;
};

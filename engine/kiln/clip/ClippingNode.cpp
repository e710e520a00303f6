/*
 * Draws a node's children through a mask made by a separate stencil node. The stencil is not a
 * child, so the lifecycle calls are forwarded to it by hand, and visit draws it between
 * beginStencil and endStencil before the children. A stencil set while the node is on the stage is
 * brought to the same point in the lifecycle at once.
 */
#include "kiln/clip/ClippingNode.h"

#include <new>

#include "kiln/render/Renderer.h"

namespace kiln {

ClippingNode* ClippingNode::create(Node* stencil)
{
    ClippingNode* node = create();
    if (node)
        node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode()
{
    if (_stencil)
        _stencil->release();
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == _stencil)
        return;
    if (stencil)
        stencil->retain();
    if (_stencil) {
        // A running stencil must leave the stage before its reference is dropped, as this release
        // may free it.
        if (_stencil->isRunning()) {
            _stencil->onExitTransitionDidStart();
            _stencil->onExit();
        }
        _stencil->release();
    }
    _stencil = stencil;
    // Catches up on the calls the new stencil missed, the last one only if the node's own
    // transition is finished.
    if (_stencil && isRunning()) {
        _stencil->onEnter();
        if (_transitionFinished)
            _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (_stencil && !_stencil->isRunning())
        _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (_stencil)
        _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    if (_stencil)
        _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (_stencil && _stencil->isRunning())
        _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (_stencil)
        _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                         const Color3B& parentColor)
{
    if (!isVisible())
        return;
    if (!_stencil || !renderer) {
        Node::visit(renderer, parentTransform, parentOpacity, parentColor);
        return;
    }
    // The stencil's own opacity and colour decide its alpha; the clipping
    // node's look does not fade it.
    const AffineTransform transform = parentTransform.concat(getNodeToParentAffineTransform());
    // The order is fixed: draw the mask, close it, draw the children through it, then pop the clip
    // so that later nodes are not clipped.
    renderer->beginStencil(_alphaThreshold, _inverted);
    _stencil->visit(renderer, transform, 255, Color3B::WHITE);
    renderer->endStencil();
    Node::visit(renderer, parentTransform, parentOpacity, parentColor);
    renderer->popClip();
}

}  // namespace kiln

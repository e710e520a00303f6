#pragma once
#include <functional>
#include <string>
#include <vector>

#include "kiln/node/Node.h"

class ExpandScrollView;
namespace kiln {
class Sprite;
}

// A phone with a chat in it. A message is a head picture (who speaks) and a
// speech bubble: outgoing ones at the top right, incoming ones on the left
// under the newest bubble, after a shake of the phone. When a bubble comes
// near the bottom of the chat area, the whole chat slides up.
//
// Pending messages are actions of the phone node: stopping them cancels the
// messages not yet shown.
class Phone : public kiln::Node {
public:
    using MessageCallback = std::function<void()>;

    static constexpr int kOutgoing = 0;
    static constexpr int kIncoming = 1;
    // The chat area, placed on the frame picture's lower-left corner.
    static constexpr float kChatWidth = 340.0f;
    static constexpr float kChatHeight = 423.0f;
    static constexpr float kChatX = 110.0f;
    static constexpr float kChatY = 183.0f;

    static Phone* create();
    bool init() override;

    // Each adds its message `delay` seconds from now and then calls
    // `callback` (if set). The pictures are full paths.
    void sendMessage(const std::string& head, const std::string& bubble, float delay,
                     const MessageCallback& callback);
    void receiveMessage(const std::string& head, const std::string& bubble, float delay,
                        const MessageCallback& callback);
    void _addMessage(int side, const std::string& head, const std::string& bubble, const MessageCallback& callback,
                     float delay);
    // Slides the chat up when the newest bubble's bottom is within 10 points
    // of the chat area's bottom, so that it ends 30 points above it.
    void updatePosition();

    kiln::Sprite* frameSprite = nullptr;
    // Child of the frame sprite.
    ExpandScrollView* scrollView = nullptr;
    // Every bubble so far, oldest first; children of the chat, not retained.
    std::vector<kiln::Sprite*> bubbles;

protected:
    Phone() = default;

    void addBubble(int side, const std::string& head, const std::string& bubble, const MessageCallback& callback);
};

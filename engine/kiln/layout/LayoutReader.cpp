/*
 * Turns layout JSON into a tree of engine nodes. The text passes a nesting check and the parser,
 * the sheets it lists are loaded, and build then makes a node per object, sets its common fields
 * and recurses into its children. Field values are mostly read through Fields, which logs a value
 * of the wrong kind and leaves the caller's variable alone, so defaults set beforehand stand. A
 * bad field therefore costs that field and not the node. Walking a finished tree by child names is
 * separate and needs no JSON.
 */
#include "kiln/layout/LayoutReader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "kiln/base/Log.h"
#include "kiln/node/Node.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/ReadLimits.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/sprite/SpriteFrameCache.h"
#include "kiln/ui/Button.h"
#include "kiln/ui/LayoutComponent.h"

namespace kiln {

namespace {

using json = nlohmann::json;

// Reads the fields of one node entry, logging those of the wrong kind.
class Fields {
public:
    // Keeps references to entry and source, so both must outlive this object; where is copied.
    Fields(const json& entry, const std::string& source, const std::string& where)
        : _entry(entry), _source(source), _where(where)
    {
    }

    bool has(const char* key) const { return _entry.contains(key); }

    // The readers below share one contract: true means the output was written; false means the key
    // is absent (silent) or of the wrong kind (logged) and the output is untouched.
    bool string(const char* key, std::string& out) const
    {
        const json* v = find(key);
        if (!v)
            return false;
        if (!v->is_string())
            return wrong(key, "a string");
        out = v->get<std::string>();
        return true;
    }

    bool number(const char* key, float& out) const
    {
        const json* v = find(key);
        if (!v)
            return false;
        if (!v->is_number())
            return wrong(key, "a number");
        out = v->get<float>();
        return true;
    }

    bool integer(const char* key, int& out) const
    {
        const json* v = find(key);
        if (!v)
            return false;
        // A number written with a fraction or exponent is refused even when its value is whole: 3
        // passes, 3.0 is logged and ignored.
        if (!v->is_number_integer())
            return wrong(key, "a whole number");
        out = v->get<int>();
        return true;
    }

    bool boolean(const char* key, bool& out) const
    {
        const json* v = find(key);
        if (!v)
            return false;
        if (!v->is_boolean())
            return wrong(key, "true or false");
        out = v->get<bool>();
        return true;
    }

    // A list of exactly n numbers.
    bool numbers(const char* key, size_t n, float* out) const
    {
        const json* v = find(key);
        if (!v)
            return false;
        // The whole list is checked before the first write, so out is never half filled. The
        // temporary string lives until wrong returns, which keeps its c_str valid.
        if (!isNumberList(*v, n))
            return wrong(key, (std::to_string(n) + " numbers").c_str());
        for (size_t i = 0; i < n; ++i)
            out[i] = (*v)[i].get<float>();
        return true;
    }

    bool vec2(const char* key, Vec2& out) const
    {
        float xy[2];
        if (!numbers(key, 2, xy))
            return false;
        out = Vec2(xy[0], xy[1]);
        return true;
    }

    // One number for both axes, or two.
    bool scale(const char* key, float& sx, float& sy) const
    {
        const json* v = find(key);
        if (!v)
            return false;
        // 2 gives sx = sy = 2, while [2, 3] gives sx = 2 and sy = 3.
        if (v->is_number()) {
            sx = sy = v->get<float>();
            return true;
        }
        if (!isNumberList(*v, 2))
            return wrong(key, "a number or 2 numbers");
        sx = (*v)[0].get<float>();
        sy = (*v)[1].get<float>();
        return true;
    }

    const std::string& where() const { return _where; }

private:
    static bool isNumberList(const json& v, size_t n)
    {
        if (!v.is_array() || v.size() != n)
            return false;
        for (const json& item : v)
            if (!item.is_number())
                return false;
        return true;
    }
    // Points into the parsed document, or null when the key is absent. A key holding JSON null is
    // present, so the readers report it as the wrong kind.
    const json* find(const char* key) const
    {
        auto it = _entry.find(key);
        return it == _entry.end() ? nullptr : &*it;
    }
    // Always returns false, so a reader can log and fail in one statement.
    bool wrong(const char* key, const char* expected) const
    {
        log("layout %s: %s: \"%s\" should be %s; ignored", _source.c_str(), _where.c_str(), key, expected);
        return false;
    }

    const json& _entry;
    const std::string& _source;
    std::string _where;
};

// Only the exact text "plist" selects PLIST; a missing, misspelt or wrongly typed value falls to
// LOCAL.
ui::Widget::TextureResType resType(const Fields& f)
{
    std::string type;
    f.string("resType", type);
    return type == "plist" ? ui::Widget::TextureResType::PLIST : ui::Widget::TextureResType::LOCAL;
}

Node* makeSprite(const Fields& f)
{
    std::string file;
    f.string("file", file);
    Sprite* sprite = Sprite::create();
    // Without a file the sprite stays empty and resType is not read.
    if (!sprite || file.empty())
        return sprite;
    if (resType(f) == ui::Widget::TextureResType::PLIST)
        sprite->setSpriteFrame(file);
    else
        sprite->setTexture(file);
    return sprite;
}

Node* makeScale9Sprite(const Fields& f)
{
    std::string file;
    f.string("file", file);
    // Zero insets stand when capInsets is absent or malformed. The order is x, y, width, height,
    // as Rect takes them.
    float r[4] = {0, 0, 0, 0};
    f.numbers("capInsets", 4, r);
    Rect insets(r[0], r[1], r[2], r[3]);
    if (file.empty())
        return Scale9Sprite::create();
    if (resType(f) == ui::Widget::TextureResType::PLIST)
        return Scale9Sprite::createWithSpriteFrameName(file, insets);
    return Scale9Sprite::create(file, insets);
}

Node* makeButton(const Fields& f)
{
    std::string normal, pressed, disabled;
    f.string("normal", normal);
    f.string("pressed", pressed);
    f.string("disabled", disabled);
    // One resType covers all three pictures; a picture left out is passed as an empty name.
    ui::Button* button = ui::Button::create(normal, pressed, disabled, resType(f));
    if (!button)
        return nullptr;
    // Read only after boolean has succeeded, so a key left out keeps the button's own setting.
    bool flag = false;
    if (f.boolean("enabled", flag))
        button->setEnabled(flag);
    if (f.boolean("touchEnabled", flag))
        button->setTouchEnabled(flag);
    if (f.boolean("zoom", flag))
        button->setPressedActionEnabled(flag);
    return button;
}

// The node itself, by type; none only when memory runs out.
Node* makeNode(const std::string& type, const Fields& f, const std::string& source)
{
    // Types match exactly, case included: "sprite" gets the log line and a plain node.
    if (type == "Sprite")
        return makeSprite(f);
    if (type == "Button")
        return makeButton(f);
    if (type == "Scale9Sprite")
        return makeScale9Sprite(f);
    if (type != "Node")
        log("layout %s: %s: unknown type \"%s\"; made a plain node", source.c_str(), f.where().c_str(),
            type.c_str());
    return Node::create();
}

void applyCommon(Node* node, const std::string& type, const Fields& f)
{
    std::string name;
    if (f.string("name", name))
        node->setName(name);
    int tag = 0;
    if (f.integer("tag", tag))
        node->setTag(tag);
    // Pictures decide the size of sprites and buttons.
    Vec2 v;
    // The field is read before the type is tested, so a malformed size is logged for sprites and
    // buttons too. v is reused by the fields below, each time only after a successful read.
    if (f.vec2("size", v) && type != "Sprite" && type != "Button")
        node->setContentSize(Size(v.x, v.y));
    if (f.vec2("anchor", v))
        node->setAnchorPoint(v);
    if (f.vec2("position", v))
        node->setPosition(v);
    if (f.vec2("percentPosition", v)) {
        if (ui::LayoutComponent* layout = ui::LayoutComponent::bindLayoutComponent(node))
            layout->setPositionPercent(v);
    }
    float sx = 1, sy = 1;
    if (f.scale("scale", sx, sy))
        node->setScale(sx, sy);
    float rotation = 0;
    if (f.number("rotation", rotation))
        node->setRotation(rotation);
    int z = 0;
    if (f.integer("z", z))
        node->setLocalZOrder(z);
    bool visible = true;
    if (f.boolean("visible", visible))
        node->setVisible(visible);
    int opacity = 255;
    // Clamped before the cast, which would otherwise wrap: 300 becomes 255 here, where a bare cast
    // would give 44.
    if (f.integer("opacity", opacity))
        node->setOpacity(static_cast<uint8_t>(std::min(255, std::max(0, opacity))));
    float rgb[3];
    if (f.numbers("color", 3, rgb)) {
        // Fractions are accepted and cut off: 127.9 gives 127, 300 gives 255 and -4 gives 0.
        auto channel = [](float c) { return static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, c))); };
        node->setColor(Color3B(channel(rgb[0]), channel(rgb[1]), channel(rgb[2])));
    }
}

// entry must be a JSON object; both callers check this first. The recursion goes as deep as the
// children nest, which the check in loadSceneFromString bounds.
Node* build(const json& entry, const std::string& source, const std::string& where)
{
    // The label grows on the way down so that a log line tells the place in the tree: a child
    // "play" at index 2 of a root named "menu" reads: root "menu" child 2 "play".
    std::string label = where;
    // Tested here and not through Fields, which needs the finished label; applyCommon logs a name
    // of the wrong kind later. contains must come first, as [] on a const json requires the key to
    // exist.
    if (entry.contains("name") && entry["name"].is_string())
        label += " \"" + entry["name"].get<std::string>() + "\"";
    Fields f(entry, source, label);
    std::string type = "Node";
    f.string("type", type);
    Node* node = makeNode(type, f, source);
    if (!node)
        return nullptr;
    applyCommon(node, type, f);

    auto children = entry.find("children");
    if (children == entry.end())
        return node;
    if (!children->is_array()) {
        log("layout %s: %s: \"children\" should be a list; ignored", source.c_str(), label.c_str());
        return node;
    }
    for (size_t i = 0; i < children->size(); ++i) {
        const json& child = (*children)[i];
        // i counts skipped entries too, so the number is the position in the list, from 0.
        std::string childWhere = label + " child " + std::to_string(i);
        if (!child.is_object()) {
            log("layout %s: %s is not an object; skipped", source.c_str(), childWhere.c_str());
            continue;
        }
        // A child that could not be made is left out and its siblings still follow.
        if (Node* made = build(child, source, childWhere))
            node->addChild(made);
    }
    return node;
}

}  // namespace

Node* LayoutReader::loadScene(const std::string& file)
{
    FileUtils* files = FileUtils::getInstance();
    if (file.empty() || !files->isFileExist(file)) {
        log("layout %s: no such file", file.c_str());
        return nullptr;
    }
    return loadSceneFromString(files->getStringFromFile(file), file);
}

Node* LayoutReader::loadSceneFromString(const std::string& text, const std::string& source)
{
    // The tree is built by recursion: a document nesting too deep is refused
    // before it is parsed.
    if (ReadLimits::jsonNesting(text) > ReadLimits::kMaxNestingDepth) {
        log("layout %s: nests deeper than %d levels; refused", source.c_str(), ReadLimits::kMaxNestingDepth);
        return nullptr;
    }
    // The last argument turns exceptions off: malformed or empty text comes back as a discarded
    // value, tested next.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        log("layout %s: not readable JSON", source.c_str());
        return nullptr;
    }
    if (!document.is_object()) {
        log("layout %s: the root should be an object", source.c_str());
        return nullptr;
    }
    // Sheets whose frames the pictures name.
    auto sheets = document.find("sheets");
    if (sheets != document.end()) {
        if (sheets->is_array()) {
            // Sheets load before build, so their frames can be named by the sprites made there.
            // Entries that are not strings are skipped without a log line.
            for (const json& sheet : *sheets)
                if (sheet.is_string())
                    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.get<std::string>());
        } else {
            log("layout %s: \"sheets\" should be a list of names; ignored", source.c_str());
        }
    }
    // The document object is also the root node's entry, so "sheets" sits beside fields such as
    // "type" and "children".
    return build(document, source, "root");
}

Node* LayoutReader::findChild(Node* root, const std::string& path)
{
    if (!root)
        return nullptr;
    Node* node = root;
    size_t start = 0;
    // For "a/b" the first pass finds the slash at 1, looks up "a" and sets start to 2; the second
    // finds no slash, looks up "b" and stops. Because of <=, a trailing slash causes one more
    // lookup, with an empty name.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Node* child = node->getChildByName(name);
        if (!child) {
            log("layout: no child \"%s\" under \"%s\" (looking for \"%s\")", name.c_str(), node->getName().c_str(),
                path.c_str());
            return nullptr;
        }
        node = child;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return node;
}

}  // namespace kiln

/*
 * Writes a key hint from the current bindings and hangs it under the help picture of the running
 * scene. textFor() makes the words; update() looks for the picture, builds the caption's nodes
 * once and moves them to whichever picture is current. It returns early when there is nothing to
 * do, so it can be called again and again.
 */
#include "host/desktop/HelpCaption.h"

#include <cctype>
#include <cstdio>

#include "data/Captions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "host/desktop/KeyBindings.h"
#include "overlays/mainSceneHud.h"

namespace {

constexpr float captionFontSize = 10;
/// Gap between the picture's lower edge and the caption's box, points.
constexpr float captionGap = 2;
/// Room around the text inside its box, points.
constexpr float padding = 6;
/// The picture's own yellow on the picture's own dark box, so it reads over a bright sky.
constexpr engine::Color3B captionColor{255, 210, 63};
constexpr engine::Color4B boxColor{42, 35, 48, 184};

// Takes the part before the first separator, so "w / up" becomes "W". With a single name find()
// returns npos and substr() keeps the whole string; no name gives an empty one.
std::string firstKey(const KeyBindings& bindings, DesktopControl control) {
    const std::string names = bindings.keyNames(control);
    std::string first = names.substr(0, names.find(" / "));
    // The cast to unsigned char matters, as toupper() is undefined for negative char values.
    for (char& c : first)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return first;
}

}  // namespace

std::string HelpCaption::textFor(const KeyBindings& bindings) {
    std::string text;
    auto add = [&text](const char* format, const std::string& keys) {
        char part[128];
        // caption() may swap the format for another text, which must keep exactly one %s. Longer
        // results are cut to fit the buffer.
        std::snprintf(part, sizeof part, caption(format), keys.c_str());
        text += text.empty() ? caption("按键：") : caption("，");
        text += part;
    };
    const std::string up = firstKey(bindings, DesktopControl::up);
    const std::string down = firstKey(bindings, DesktopControl::down);
    const std::string right = firstKey(bindings, DesktopControl::right);
    const std::string left = firstKey(bindings, DesktopControl::left);
    // Tilting is named as a pair, so it is left out if either direction has no key.
    if (!up.empty() && !down.empty())
        add("%s 倾斜", up + " / " + down);
    if (!right.empty())
        add("%s 前进", right);
    if (!left.empty())
        add("%s 刹车", left);
    // Held drive tips the truck back on the first climb; the picture says ease off, this
    // says which key that is.
    if (!right.empty()) {
        char climb[128];
        std::snprintf(climb, sizeof climb, caption("第一个坡：车头抬起时松开 %s"), right.c_str());
        text += "\n";
        text += climb;
    }
    return text;
}

HelpCaption::~HelpCaption() {
    if (root_) {
        root_->removeFromParentAndCleanup(true);
        root_->release();
    }
}

void HelpCaption::update() {
    engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
    if (!scene || text_.empty())
        return;
    engine::Sprite* help = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        // Looks at the scene's direct children only.
        if (auto* hud = dynamic_cast<mainSceneHud*>(child))
            help = hud->helpSprite;
    }
    if (!help || (root_ && root_->getParent() == help))
        return;
    if (!root_) {
        label_ = engine::Label::create(text_.c_str(), "Moire.ttf", captionFontSize);
        // root_ is still null here, so a later update() tries again.
        if (!label_)
            return;
        label_->setColor(captionColor);
        const engine::Size text = label_->getContentSize();
        root_ = engine::Node::create();
        root_->retain();
        engine::LayerColor* box = engine::LayerColor::create(boxColor);
        box->setContentSize(engine::Size(text.width + 2 * padding, text.height + padding));
        // Centres the box on the root's origin. Text of 100 by 12 gives a box of 112 by 18 placed
        // at (-56, -9).
        box->setPosition(engine::Point(-text.width / 2 - padding, -text.height / 2 - padding / 2));
        root_->addChild(box);
        root_->addChild(label_);
    }
    // A node has one parent at a time, so it leaves the old picture first; the retained reference
    // keeps it alive meanwhile.
    root_->removeFromParentAndCleanup(false);
    // For text 12 high the drop is 6 + 3 + 2 = 11, which puts the box's top 2 points below the
    // picture.
    const float drop = label_->getContentSize().height / 2 + padding / 2 + captionGap;
    root_->setPosition(engine::Point(help->getContentSize().width / 2, -drop));
    help->addChild(root_);
}

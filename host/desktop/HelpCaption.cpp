#include "host/desktop/HelpCaption.h"

#include <cctype>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "host/desktop/KeyBindings.h"
#include "overlays/mainSceneHud.h"

namespace {

constexpr float captionFontSize = 9;
/// Gap between the picture's lower edge and the caption's middle, points.
constexpr float captionDrop = 8;
/// The picture's own yellow.
constexpr engine::Color3B captionColor{255, 210, 63};

std::string firstKey(const KeyBindings& bindings, DesktopControl control) {
    const std::string names = bindings.keyNames(control);
    std::string first = names.substr(0, names.find(" / "));
    for (char& c : first)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return first;
}

}  // namespace

std::string HelpCaption::textFor(const KeyBindings& bindings) {
    std::string text;
    auto add = [&text](const std::string& part) {
        text += text.empty() ? "KEYS: " : ", ";
        text += part;
    };
    const std::string up = firstKey(bindings, DesktopControl::up);
    const std::string down = firstKey(bindings, DesktopControl::down);
    const std::string right = firstKey(bindings, DesktopControl::right);
    const std::string left = firstKey(bindings, DesktopControl::left);
    if (!up.empty() && !down.empty())
        add(up + " / " + down + " TILT");
    if (!right.empty())
        add(right + " DRIVES");
    if (!left.empty())
        add(left + " BRAKES");
    return text;
}

HelpCaption::~HelpCaption() {
    if (label_) {
        label_->removeFromParentAndCleanup(true);
        label_->release();
    }
}

void HelpCaption::update() {
    engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
    if (!scene || text_.empty())
        return;
    engine::Sprite* help = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* hud = dynamic_cast<mainSceneHud*>(child))
            help = hud->helpSprite;
    }
    if (!help || (label_ && label_->getParent() == help))
        return;
    if (!label_) {
        label_ = engine::Label::create(text_.c_str(), "Moire.ttf", captionFontSize);
        if (!label_)
            return;
        label_->retain();
        label_->setColor(captionColor);
    }
    label_->removeFromParentAndCleanup(false);
    label_->setPosition(engine::Point(help->getContentSize().width / 2, -captionDrop));
    help->addChild(label_);
}

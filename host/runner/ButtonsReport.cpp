// Report section "ui": every button of the screen on show with what it reads, where it is and
// whether it can be tapped, so that a script can find its way; in the garage also the product
// on show and its price line; on the desktop also the other captions and pictures on show.

#include <algorithm>
#include <string>
#include <vector>

#include "data/Edition.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "host/runner/Report.h"
#include "host/runner/RunnerFeatures.h"
#include "host/runner/RunningScreen.h"
#include "menus/PurchaseLayer.h"
#include "menus/ZoomButton.h"

namespace {

std::string pictureOf(const engine::Node* node) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->name() : std::string();
}

/// The item's picture as it shows now (a toggle shows its selected state's).
std::string itemPicture(const engine::MenuItem* item) {
    if (auto* toggle = dynamic_cast<const engine::MenuItemToggle*>(item))
        return itemPicture(toggle->selectedItem());
    if (auto* sprite = dynamic_cast<const engine::MenuItemSprite*>(item))
        return pictureOf(sprite->getNormalImage());
    return {};
}

std::string itemCaption(const engine::MenuItem* item) {
    auto* button = dynamic_cast<const ZoomButton*>(item);
    return button && button->mainLabel ? button->mainLabel->getString() : std::string();
}

void writeButtons(JsonWriter& json, engine::Node* node) {
    if (!node->isVisible())
        return;
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        const engine::Size size = item->getContentSize();
        const engine::Point centre = item->convertToWorldSpace({size.width / 2, size.height / 2});
        const engine::Size win = engine::Director::sharedDirector()->getWinSize();
        json.beginObject();
        json.member("caption", itemCaption(item));
        json.member("picture", itemPicture(item));
        json.member("x", static_cast<double>(centre.x));
        json.member("y", static_cast<double>(centre.y));
        json.member("enabled", item->isEnabled());
        json.member("onScreen", centre.x >= 0 && centre.x <= win.width && centre.y >= 0 &&
                                    centre.y <= win.height);
        json.member("tag", item->getTag());
        json.endObject();
        // A toggle's states are part of it, not buttons of their own.
        return;
    }
    for (engine::Node* child : node->getChildren())
        writeButtons(json, child);
}

/// The texts of the visible labels that are not a button's, and the pictures of the visible
/// sprites that are not a button's, in the order they are drawn (pictures once each).
void collectShown(const engine::Node* node, std::vector<std::string>& captions,
                  std::vector<std::string>& pictures) {
    if (!node->isVisible() || dynamic_cast<const engine::MenuItem*>(node))
        return;
    if (auto* label = dynamic_cast<const engine::Label*>(node)) {
        captions.push_back(label->getString());
    } else if (const std::string picture = pictureOf(node);
               !picture.empty() &&
               std::find(pictures.begin(), pictures.end(), picture) == pictures.end()) {
        pictures.push_back(picture);
    }
    for (const engine::Node* child : node->getChildren())
        collectShown(child, captions, pictures);
}

void writeStrings(JsonWriter& json, const char* key, const std::vector<std::string>& strings) {
    json.key(key);
    json.beginArray();
    for (const std::string& text : strings)
        json.value(text);
    json.endArray();
}

template <class T>
T* findBelow(engine::Node* node) {
    if (!node)
        return nullptr;
    if (auto* found = dynamic_cast<T*>(node))
        return found;
    for (engine::Node* child : node->getChildren()) {
        if (T* found = findBelow<T>(child))
            return found;
    }
    return nullptr;
}

void writeShop(JsonWriter& json, const PurchaseLayer& shop) {
    const int strip = shop.currentCategory;
    const int index = shop.shownIndex[strip];
    json.key("shop");
    json.beginObject();
    json.member("category", strip);
    json.member("index", index);
    json.member("product", shop.currentProductId());
    json.member("picture", index >= 1 ? pictureOf(shop.productSprites[strip][index - 1]) : "");
    json.member("price", shop.priceLabel ? shop.priceLabel->getString() : std::string());
    json.member("lock", shop.lockSprite && shop.lockSprite->isVisible());
    json.member("sliding", shop.sliding);
    json.endObject();
}

void writeUi(JsonWriter& json) {
    engine::Scene* scene = shownScene();
    json.beginObject();
    json.key("buttons");
    json.beginArray();
    if (scene)
        writeButtons(json, scene);
    json.endArray();
    if (const PurchaseLayer* shop = findBelow<PurchaseLayer>(scene))
        writeShop(json, *shop);
    // The desktop's screens differ in words and pictures; the phone's report stays as it was.
    if (edition() == Edition::desktop && scene) {
        std::vector<std::string> captions, pictures;
        collectShown(scene, captions, pictures);
        writeStrings(json, "captions", captions);
        writeStrings(json, "pictures", pictures);
    }
    json.endObject();
}

}  // namespace

RunnerFeatures buttonsReport() {
    return {{}, {{"ui", &writeUi}}};
}

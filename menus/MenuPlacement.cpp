/*
 * Helpers that wrap one button in its own menu and work out where a corner button is centred.
 */
#include "menus/MenuPlacement.h"

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

engine::Menu* placeInOwnMenu(engine::Node* parent, engine::MenuItem* item, engine::Point position,
                             int zOrder) {
    if (!item)
        return nullptr;
    engine::Menu* menu = engine::Menu::create({item});
    if (!menu)
        return nullptr;
    menu->setPosition(position);
    parent->addChild(menu, zOrder);
    return menu;
}

float cornerButtonX(float width, bool right) {
    const float win = engine::Director::sharedDirector()->getWinSize().width;
    // In a window 1000 points wide, a button of 200 is centred at 890 on the right and 110 on the
    // left.
    return right ? win * 0.99f - width * 0.5f : win * 0.01f + width * 0.5f;
}

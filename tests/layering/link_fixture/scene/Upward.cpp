// A scene file that calls up into a screen: the build must refuse it.
int menuCount();

int upwardCall() {
    return menuCount();
}

// Calls downwards only.
int layerDepth();

int menuCount() {
    return layerDepth() + 1;
}

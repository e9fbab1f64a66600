// Calls downwards only.
int stateValue();

int layerDepth() {
    return stateValue() + 1;
}

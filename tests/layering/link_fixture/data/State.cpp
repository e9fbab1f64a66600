// Gives the 1 from which the layers above count up.
int stateValue() {
    return 1;
}

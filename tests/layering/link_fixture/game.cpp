// Exits with 0 only if the calls down through menus, scene and data add up to 1 + 1 + 1 = 3.
int menuCount();

int main() {
    return menuCount() == 3 ? 0 : 1;
}

/* Stands in for the game: says that it ran and with which arguments. */
#include <stdio.h>

int main(int argc, char** argv) {
    printf("stand-in morvalen ran with:");
    for (int i = 1; i < argc; ++i)
        printf(" %s", argv[i]);
    printf("\n");
    return 0;
}

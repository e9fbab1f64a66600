// The program of a folder's link check: it is linked, never run.
int main() {
    return 0;
}

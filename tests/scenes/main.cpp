// torv-test-scene: a fixed scene for clicking and dragging under a virtual display.
int main() {
    return 0;
}

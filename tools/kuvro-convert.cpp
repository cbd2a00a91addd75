// Placeholder, replaced by the converter.
int main() { return 0; }

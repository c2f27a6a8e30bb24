// Process entry point. The game proper starts in the shell.
int main() { return 0; }

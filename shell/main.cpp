#include "shell/run.hpp"

int main() { morvendel::shell::run(); }

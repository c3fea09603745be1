// Entry of the widget extension. The widget host front end replaces this listing.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  std::puts("Befehle: widgets, render, timeline, gallery, perform, tap, choices, resolve, add, remove, installed, host");
  return argc > 1 && std::strcmp(argv[1], "--help") != 0 ? 2 : 0;
}

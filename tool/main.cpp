// Control tool: asks the widget host to reload widgets or lists the installed ones.
#include <cstdio>

int main() {
  std::fputs("Aufruf: velloquin-widgets reload [Art …] | installed\n", stderr);
  return 2;
}

// dankeshi: works back from a bullet-cancel bonus to the number of cancelled bullets.
#include "console/console.h"
#include "dialogue/dialogue.h"

int main() {
  dankeshi::Console console(dankeshi::system_platform());
  dankeshi::run(console);
}

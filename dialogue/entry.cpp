// dankeshi: works back from a bullet-cancel bonus to the number of cancelled bullets.
#include "console/console.h"
#include "dialogue/dialogue.h"
#include "dialogue/texts.h"

int main() {
  // A window of the program's own would close with the message of a fatal stop.
  dankeshi::Console console(dankeshi::system_platform(dankeshi::texts::closing_prompt.bytes()));
  dankeshi::run(console);
}

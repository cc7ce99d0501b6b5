// dankeshi: works back from a bullet-cancel bonus to the number of cancelled bullets.
#include "console/console.h"
#include "dialogue/dialogue.h"
#include "dialogue/texts.h"

int main() {
  dankeshi::Platform& platform = dankeshi::system_platform();
  // A window of the program's own would close with the message of a fatal stop.
  platform.set_closing_prompt(dankeshi::texts::closing_prompt.bytes());
  dankeshi::Console console(platform);
  dankeshi::run(console);
}

/*
 * Builds and throws the Sys_error for read_block and write_some, outside their inline loops.
 */
#include "console/platform/platform.h"

#include "common/signals.h"

namespace dankeshi {

void throw_sys_error(Platform& platform, int error) {
  throw Sys_error(platform.error_text(error));
}

void throw_write_took_nothing() {
  throw Sys_error("write accepted no bytes");
}

}  // namespace dankeshi

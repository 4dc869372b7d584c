// The message name from the name the process was started by (glibc keeps it for every library).
#include "files/MessageName.h"

#include <errno.h>

#include <string_view>

namespace tulie::files {

std::string MessageName() {
  const std::string_view started = program_invocation_short_name;
  return started.starts_with("tulie") ? std::string(started) : std::string("tulie");
}

}  // namespace tulie::files

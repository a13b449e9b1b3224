// The identifier an Octave error carries beside a command's message, so that
// a script can tell the messages apart without comparing their texts: the
// command's name, a colon and one name per message ("quomar:argumentCount").
#pragma once

#include <string>

namespace bridge {

// The identifier of `message` raised by `command`; empty for a text that is
// none of the commands' own (a class helper's, say).
std::string messageId(const std::string &command, const std::string &message);

// The names of the bridge's own messages.
inline constexpr const char *kObjectArrayId = "objectArray";
inline constexpr const char *kValueClassId = "valueClass";

}  // namespace bridge

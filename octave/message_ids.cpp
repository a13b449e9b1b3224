/*
 * Maps an error text to an identifier by linear search through a fixed table of texts and short
 * names.
 */
#include "message_ids.hpp"

#include "message_texts.hpp"
#include "mexhost_embed.hpp"

namespace bridge {

namespace {

struct MessageName {
  const char *text;
  const char *name;
};

// Every text a plug-in or the host raises in a command's call.
constexpr MessageName kMessageNames[] = {
    {kTooManyOutputs, "outputCount"},          {kIncorrectArgumentCount, "argumentCount"},
    {kIncompatibleDimensions, "dimensions"},   {kWrongDataType, "dataType"},
    {kUnknownArithmetic, "unknownArithmetic"}, {kNoX87Arithmetic, "noX87Arithmetic"},
    {kUnknownSimdTarget, "unknownSimdTarget"}, {mexhost::kOutOfMemory, "outOfMemory"},
};

}  // namespace

// The whole text must match exactly, so a reworded or extended message yields an empty string.
// With command "quomar", the text kWrongDataType gives "quomar:dataType".
std::string messageId(const std::string &command, const std::string &message) {
  for (const MessageName &entry : kMessageNames) {
    if (message == entry.text) {
      return command + ":" + entry.name;
    }
  }
  return {};
}

}  // namespace bridge

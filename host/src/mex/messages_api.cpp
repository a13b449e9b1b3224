// Errors, warnings and printing from inside a call.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "mex.h"
#include "mx/call_context.hpp"

namespace {

// The first pass only measures, on a copy because a pass uses up its list. "n=%d" with 12 measures
// 4, needs a buffer of 5 for the terminator and is cut back to 4.
std::string format(const char *pattern, std::va_list arguments) {
  std::va_list measure;
  va_copy(measure, arguments);
  const int length = std::vsnprintf(nullptr, 0, pattern, measure);
  va_end(measure);
  // A failed conversion gives a negative length and, like an empty message, an empty string.
  if (length <= 0) {
    return std::string();
  }
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), pattern, arguments);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// During a call the text gathers in the context, and Plugin::call moves it into the result.
void emit(const std::string &text) {
  if (mexhost::detail::CallContext *context = mexhost::detail::CallContext::current()) {
    context->printed() += text;
  } else {
    std::fputs(text.c_str(), stdout);
  }
}

}  // namespace

void mexErrMsgTxt(const char *message) {
  mexhost::detail::raise(message);
}

void mexErrMsgIdAndTxt(const char * /*id*/, const char *pattern, ...) {
  std::va_list arguments;
  va_start(arguments, pattern);
  std::string message = format(pattern, arguments);
  // raise does not return, so the list has to be ended first.
  va_end(arguments);
  mexhost::detail::raise(message);
}

int mexPrintf(const char *pattern, ...) {
  std::va_list arguments;
  va_start(arguments, pattern);
  const std::string text = format(pattern, arguments);
  va_end(arguments);
  emit(text);
  return static_cast<int>(text.size());
}

void mexWarnMsgTxt(const char *message) {
  emit(std::string("Warning: ") + message + "\n");
}

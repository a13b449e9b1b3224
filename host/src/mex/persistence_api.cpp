// What outlives a call: persistent arrays and blocks, and exit hooks.
#include "mex.h"
#include "mx/call_context.hpp"

int mexAtExit(void (*hook)(void)) {
  // As in MATLAB, a plug-in has one exit hook: a later registration replaces it.
  mexhost::detail::CallContext *context = mexhost::detail::CallContext::current();
  if (context != nullptr && context->exitHook() != nullptr) {
    *context->exitHook() = hook;
  }
  return 0;
}

void mexMakeArrayPersistent(mxArray *array) {
  if (array != nullptr) {
    mexhost::detail::makePersistent(*array);
  }
}

void mexMakeMemoryPersistent(void *block) {
  mexhost::detail::BlockRecord *record = mexhost::detail::findBlock(block);
  if (record == nullptr || record->owner != mexhost::detail::Owner::Pool) {
    return;
  }
  mexhost::detail::CallContext::current()->forget(*record);
  record->owner = mexhost::detail::Owner::Persistent;
}

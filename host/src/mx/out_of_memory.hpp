// What the host does with an allocation it cannot make, for every layer that
// allocates: inside a call it ends the call with "Out of memory.", as MATLAB
// does; outside one it throws std::bad_alloc, as new does. The call context
// (call_context.cpp), which knows whether a call runs, defines it.
#pragma once

namespace mexhost::detail {

[[noreturn]] void outOfMemory();

}  // namespace mexhost::detail

// Loading plug-ins and the call driver.
#include <dlfcn.h>

#include <new>
#include <stdexcept>

#include "input_fingerprint.hpp"
#include "mexhost.hpp"
#include "mx/array.hpp"
#include "mx/call_context.hpp"

namespace mexhost {

struct Plugin::State {
  std::string path;
  std::string name;
  void *library = nullptr;
  Gateway gateway = nullptr;
  detail::ExitHook exitHook = nullptr;
};

namespace {

std::string baseName(const std::string &path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The first output slot, now the caller's. A slot holding an array the call
// does not own (an input, a persistent array) hands back a copy of it.
mxArray *claimOutput(mxArray *slot) {
  detail::CallContext &context = detail::CallContext::instance();
  if (slot->owner != detail::Owner::Pool) {
    slot = detail::Array::duplicate(*slot);
  }
  context.forget(*slot);
  slot->owner = detail::Owner::Caller;
  return slot;
}

constexpr int kInlineSlots = 8;

}  // namespace

Plugin::Plugin(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<Plugin> Plugin::load(const std::string &path) {
  auto state = std::make_unique<State>();
  state->path = path;
  state->name = baseName(path);
  state->library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (state->library == nullptr) {
    throw LoadError("mexhost: cannot load " + path + ": " + dlerror());
  }
  state->gateway = reinterpret_cast<Gateway>(dlsym(state->library, "mexFunction"));
  if (state->gateway == nullptr) {
    dlclose(state->library);
    throw LoadError("mexhost: " + path + " has no mexFunction");
  }
  return std::unique_ptr<Plugin>(new Plugin(std::move(state)));
}

std::unique_ptr<Plugin> Plugin::link(const std::string &name, Gateway gateway) {
  auto state = std::make_unique<State>();
  state->path = name;
  state->name = name;
  state->gateway = gateway;
  return std::unique_ptr<Plugin>(new Plugin(std::move(state)));
}

Plugin::~Plugin() {
  if (state_->exitHook != nullptr) {
    // The hook runs as a call of its own, so whatever it makes is released.
    detail::CallContext &context = detail::CallContext::instance();
    if (detail::CallContext::current() == nullptr) {
      context.begin(&state_->exitHook);
      try {
        state_->exitHook();
      } catch (...) {
        // An unload cannot fail; the hook's error has nowhere to go.
      }
      context.end();
    }
  }
  if (state_->library != nullptr) {
    dlclose(state_->library);
  }
}

CallResult Plugin::call(int nlhs, const std::vector<const mxArray *> &inputs,
                        const CallOptions &options) {
  detail::CallContext &context = detail::CallContext::instance();
  if (detail::CallContext::current() != nullptr) {
    throw std::logic_error("mexhost: Plugin::call is not re-entrant");
  }
  std::vector<detail::Fingerprint> before;
  if (options.checkInputs) {
    for (const mxArray *input : inputs) {
      before.push_back(detail::fingerprint(input));
    }
  }

  // As in MATLAB there is always room for one output.
  const std::size_t slotCount = nlhs > 1 ? static_cast<std::size_t>(nlhs) : 1;
  mxArray *inlineSlots[kInlineSlots] = {};
  std::vector<mxArray *> manySlots;
  mxArray **slots = inlineSlots;
  if (slotCount > kInlineSlots) {
    manySlots.assign(slotCount, nullptr);
    slots = manySlots.data();
  }
  std::vector<const mxArray *> arguments(inputs);

  CallResult result;
  mxArray *output = nullptr;
  std::vector<mxArray *> more(slotCount - 1, nullptr);
  // Damage found outside calls is not this call's doing.
  detail::takeReleasedDamage();
  context.begin(&state_->exitHook);
  try {
    state_->gateway(nlhs, slots, static_cast<int>(arguments.size()), arguments.data());
    if (slots[0] != nullptr) {
      output = claimOutput(slots[0]);
    }
    for (std::size_t k = 1; k < slotCount; ++k) {
      if (slots[k] != nullptr) {
        more[k - 1] = claimOutput(slots[k]);
      }
    }
  } catch (const detail::CallError &error) {
    result.error = error.message();
  } catch (const std::bad_alloc &) {
    // Whatever inside the call ran out (a container of the host's, the
    // plug-in's own new), the call ends as a refused host block ends it.
    result.error = kOutOfMemory;
  } catch (const std::exception &error) {
    result.error = std::string("mexhost: the plug-in threw an exception: ") + error.what();
  } catch (...) {
    result.error = "mexhost: the plug-in threw an unknown exception";
  }
  result.printed = std::move(context.printed());
  context.end();

  // Released blocks were checked as they went; the rest are checked here.
  const bool damaged = detail::takeReleasedDamage();
  if (!result.error && (damaged || (detail::guardPagesOn() && !detail::canariesIntact()))) {
    result.error = "mexhost: write before the start of a block";
  }
  if (!result.error && options.checkInputs) {
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      if (detail::fingerprint(inputs[i]) != before[i]) {
        result.error = "mexhost: the plug-in changed input " + std::to_string(i + 1);
        break;
      }
    }
  }
  if (result.error) {
    mxDestroyArray(output);
    for (mxArray *array : more) {
      mxDestroyArray(array);
    }
    detail::takeReleasedDamage();
  } else {
    result.output.reset(output);
    for (mxArray *array : more) {
      result.more.emplace_back(array);
    }
  }
  return result;
}

const std::string &Plugin::name() const {
  return state_->name;
}

const std::string &Plugin::path() const {
  return state_->path;
}

}  // namespace mexhost

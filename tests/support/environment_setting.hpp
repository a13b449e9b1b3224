// Sets an environment variable (or unsets it, for nullopt) for one scope, and
// puts back what the process had: the suite itself may run under a setting.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace xvtest {

class EnvironmentSetting {
 public:
  EnvironmentSetting(const char *name, const std::optional<std::string> &value) : name_(name) {
    if (const char *old = std::getenv(name)) saved_ = old;
    set(value);
  }
  ~EnvironmentSetting() { set(saved_); }
  EnvironmentSetting(const EnvironmentSetting &) = delete;
  EnvironmentSetting &operator=(const EnvironmentSetting &) = delete;

  void set(const std::optional<std::string> &value) const {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char *name_;
  std::optional<std::string> saved_;
};

}  // namespace xvtest

#pragma once
// Short number text for state dumps ("0.5", not "0.500000").
#include <cstdio>
#include <string>

namespace eng::ui_detail {

inline std::string num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

inline std::string flag(bool b) { return b ? "true" : "false"; }

}  // namespace eng::ui_detail
